#include "info/info_window.h"
#include "view_model/input_formats.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

namespace quorvel {
namespace {

bool docShows(const InfoWindow& info)
{
    return info.documentation->isVisibleTo(&info);
}

// The widget drawn at the memos' centre: the documentation's viewport while
// it shows, the about text's otherwise.
bool docOnTop(const InfoWindow& info)
{
    const QWidget* top = info.childAt(info.aboutText->geometry().center());
    return top != nullptr && info.documentation->isAncestorOf(top);
}

// Both the button and what the window shows: the button always names the
// text it would switch to.
void expectShowing(const InfoWindow& info, bool documentation)
{
    EXPECT_EQ(docShows(info), documentation);
    EXPECT_EQ(info.documentationButton->text(),
              documentation ? QStringLiteral("Terms Of Use") : QStringLiteral("Documentation"));
    if (info.isVisible()) {
        EXPECT_EQ(docOnTop(info), documentation);
    }
}

void showAndWait(QWidget& window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

// The toggle, pressed while the window shows and while it is hidden: the
// Info command may open a window whose documentation was switched on before.
class ToggleTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(ToggleTest, twoPressesReturnToTheAboutText)
{
    InfoWindow info;
    if (GetParam())
        showAndWait(info);
    expectShowing(info, false);
    info.documentationButton->click();
    expectShowing(info, true);
    info.documentationButton->click();
    expectShowing(info, false);
}

INSTANTIATE_TEST_SUITE_P(InfoWindow, ToggleTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "shown" : "hidden"; });

TEST(InfoWindow, hidingAndShowingKeepsTheDocumentation)
{
    InfoWindow info;
    showAndWait(info);
    info.documentationClicked();
    info.hide();
    showAndWait(info);
    expectShowing(info, true);
}

TEST(InfoWindow, closeBoxHidesWithoutDeletingAndKeepsTheState)
{
    auto* info = new InfoWindow;
    const QPointer<InfoWindow> guard(info);
    showAndWait(*info);
    info->documentationClicked();

    EXPECT_TRUE(info->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(guard.isNull());
    EXPECT_FALSE(info->isVisible());

    showAndWait(*info);
    expectShowing(*info, true);
    delete info;
}

TEST(InfoWindow, closeButtonHides)
{
    InfoWindow info;
    showAndWait(info);
    QTest::mouseClick(info.closeButton, Qt::LeftButton);
    EXPECT_FALSE(info.isVisible());
}

// The info window may be open when the main window is closed; the program
// must still end then.
TEST(InfoWindow, doesNotKeepTheProgramRunning)
{
    InfoWindow info;
    QWidget mainWindow;
    showAndWait(mainWindow);
    showAndWait(info);
    bool timedOut = false;
    QTimer::singleShot(0, &mainWindow, &QWidget::close);
    QTimer::singleShot(5000, &info, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
}

// The memos follow every edge; the buttons keep their place at the bottom
// right.
TEST(InfoWindow, layoutFollowsTheWindowSize)
{
    InfoWindow info;
    EXPECT_EQ(info.windowTitle(), QStringLiteral("Info"));
    EXPECT_EQ(info.size(), QSize(537, 546));
    struct Case
    {
        QSize size;
        QRect memo, close, toggle;
    };
    const Case cases[] = {
        {{537, 546}, {0, 0, 537, 515}, {480, 521, 57, 25}, {384, 521, 96, 25}},
        {{800, 300}, {0, 0, 800, 269}, {743, 275, 57, 25}, {647, 275, 96, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << " x " << c.size.height());
        info.resize(c.size);
        showAndWait(info);
        EXPECT_EQ(info.aboutText->geometry(), c.memo);
        EXPECT_EQ(info.documentation->geometry(), c.memo);
        EXPECT_EQ(info.closeButton->geometry(), c.close);
        EXPECT_EQ(info.documentationButton->geometry(), c.toggle);
    }
}

// Lines wrap at the memo's width, and in a small window the vertical scroll
// bar still reaches the end of the documentation.
TEST(InfoWindow, smallWindowReachesTheEndOfTheDocumentation)
{
    InfoWindow info;
    info.resize(300, 200);
    showAndWait(info);
    info.documentationClicked();
    QApplication::processEvents();
    QScrollBar* bar = info.documentation->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(info.documentation->horizontalScrollBar()->isVisible());

    bar->setValue(bar->maximum());
    QApplication::processEvents();
    const QRect viewport = info.documentation->viewport()->rect();
    const QTextCursor last =
        info.documentation->cursorForPosition(viewport.bottomLeft() - QPoint(0, 4));
    EXPECT_EQ(last.blockNumber(), info.documentation->document()->blockCount() - 1);
}

QStringList linesOf(const QPlainTextEdit* memo)
{
    return memo->toPlainText().split(u'\n');
}

// The about text: the title first, then the blocks of authorship, funding,
// the project's home and contacts, then the terms of use.
TEST(InfoTexts, aboutTextHasItsBlocksInOrder)
{
    InfoWindow info;
    const QStringList lines = linesOf(info.aboutText);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front(),
              QStringLiteral("Quorvel (Lexamund), version " QUORVEL_VERSION " (Qt ") +
                  QString::fromLatin1(QT_VERSION_STR) + u')');
    const auto lineStarting = [&](const char* start) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines.at(i).startsWith(QString::fromLatin1(start)))
                return i;
        return qsizetype{-1};
    };
    const qsizetype blocks[] = {
        lineStarting("Developed by"),  lineStarting("no grant or sponsor"),
        lineStarting("Maintained in"), lineStarting("Questions and problems"),
        lineStarting("Terms of Use"),  lineStarting("The program may be copied"),
    };
    for (std::size_t i = 0; i < std::size(blocks); ++i) {
        ASSERT_GT(blocks[i], 0) << "block " << i;
        if (i > 0) {
            EXPECT_GT(blocks[i], blocks[i - 1]) << "block " << i;
        }
    }
    // Each block stands apart: an empty line before it.
    for (const qsizetype line : {blocks[0], blocks[2], blocks[3], blocks[4]})
        EXPECT_TRUE(lines.at(line - 1).trimmed().isEmpty()) << "line " << line;
}

TEST(InfoTexts, documentationHasItsSectionsInOrder)
{
    InfoWindow info;
    const QStringList lines = linesOf(info.documentation);
    EXPECT_EQ(lines.front(), QStringLiteral("Documentation"));
    const qsizetype input = lines.indexOf(QStringLiteral("A) Input"));
    const qsizetype processing = lines.indexOf(QStringLiteral("B) Processing"));
    const qsizetype output = lines.indexOf(QStringLiteral("C) Output"));
    EXPECT_GT(input, 0);
    EXPECT_GT(processing, input);
    EXPECT_GT(output, processing);
}

// Each format is listed under Input by the name the combo box shows.
TEST(InfoTexts, documentationNamesEveryInputFormat)
{
    InfoWindow info;
    const QString text = info.documentation->toPlainText();
    const qsizetype input = text.indexOf(QStringLiteral("\nA) Input\n"));
    const qsizetype processing = text.indexOf(QStringLiteral("\nB) Processing\n"));
    ASSERT_GT(processing, input);
    const QString section = text.mid(input, processing - input);
    for (const InputFormatItem& format : kInputFormatItems) {
        const QString name = QString::fromUtf16(format.caption);
        const QString item = QStringLiteral("\n- ") + name + u':';
        EXPECT_TRUE(section.contains(item)) << name.toStdString();
    }
}

// Neither text may point to an address nobody checked.
TEST(InfoTexts, noAddressesOrLinks)
{
    InfoWindow info;
    for (const QPlainTextEdit* memo : {info.aboutText, info.documentation}) {
        const QString text = memo->toPlainText();
        EXPECT_FALSE(text.contains(u'@'));
        EXPECT_FALSE(text.contains(QStringLiteral("http"), Qt::CaseInsensitive));
        EXPECT_FALSE(text.contains(QStringLiteral("www."), Qt::CaseInsensitive));
    }
}

} // namespace
} // namespace quorvel
