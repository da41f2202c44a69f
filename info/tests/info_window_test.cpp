#include "info_window.h"
#include "input_formats.h"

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

bool docShows(const TfrmInfo& info)
{
    return info.Doc->isVisibleTo(&info);
}

// The widget drawn at the memos' centre: the documentation's viewport while
// it shows, the about text's otherwise.
bool docOnTop(const TfrmInfo& info)
{
    const QWidget* top = info.childAt(info.terms->geometry().center());
    return top != nullptr && info.Doc->isAncestorOf(top);
}

// Both the button and what the window shows: the button always names the
// text it would switch to.
void expectShowing(const TfrmInfo& info, bool documentation)
{
    EXPECT_EQ(docShows(info), documentation);
    EXPECT_EQ(info.Button2->text(),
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
    TfrmInfo info;
    if (GetParam())
        showAndWait(info);
    expectShowing(info, false);
    info.Button2->click();
    expectShowing(info, true);
    info.Button2->click();
    expectShowing(info, false);
}

INSTANTIATE_TEST_SUITE_P(InfoWindow, ToggleTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "shown" : "hidden"; });

TEST(InfoWindow, hidingAndShowingKeepsTheDocumentation)
{
    TfrmInfo info;
    showAndWait(info);
    info.Button2Click();
    info.hide();
    showAndWait(info);
    expectShowing(info, true);
}

TEST(InfoWindow, closeBoxHidesWithoutDeletingAndKeepsTheState)
{
    auto* info = new TfrmInfo;
    const QPointer<TfrmInfo> guard(info);
    showAndWait(*info);
    info->Button2Click();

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
    TfrmInfo info;
    showAndWait(info);
    QTest::mouseClick(info.BtnClose, Qt::LeftButton);
    EXPECT_FALSE(info.isVisible());
}

// The info window may be open when the main window is closed; the program
// must still end then.
TEST(InfoWindow, doesNotKeepTheProgramRunning)
{
    TfrmInfo info;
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
    TfrmInfo info;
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
        EXPECT_EQ(info.terms->geometry(), c.memo);
        EXPECT_EQ(info.Doc->geometry(), c.memo);
        EXPECT_EQ(info.BtnClose->geometry(), c.close);
        EXPECT_EQ(info.Button2->geometry(), c.toggle);
    }
}

// Lines wrap at the memo's width, and in a small window the vertical scroll
// bar still reaches the end of the documentation.
TEST(InfoWindow, smallWindowReachesTheEndOfTheDocumentation)
{
    TfrmInfo info;
    info.resize(300, 200);
    showAndWait(info);
    info.Button2Click();
    QApplication::processEvents();
    QScrollBar* bar = info.Doc->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(info.Doc->horizontalScrollBar()->isVisible());

    bar->setValue(bar->maximum());
    QApplication::processEvents();
    const QRect viewport = info.Doc->viewport()->rect();
    const QTextCursor last = info.Doc->cursorForPosition(viewport.bottomLeft() - QPoint(0, 4));
    EXPECT_EQ(last.blockNumber(), info.Doc->document()->blockCount() - 1);
}

QStringList linesOf(const QPlainTextEdit* memo)
{
    return memo->toPlainText().split(u'\n');
}

// The about text: the title, the paragraphs of authorship, funding,
// institution and contacts, then the terms of use, each block in its place.
TEST(InfoTexts, aboutTextHasItsBlocksInOrder)
{
    TfrmInfo info;
    const QStringList lines = linesOf(info.terms);
    ASSERT_EQ(lines.size(), 19) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("Quorvel (Lexamund)"));
    EXPECT_EQ(lines.at(14), QStringLiteral("Terms of Use"));
    const std::set<qsizetype> empty = {1, 3, 6, 8, 12, 13, 15};
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines.at(i).trimmed().isEmpty(), empty.count(i) == 1) << "line " << i;
}

TEST(InfoTexts, documentationHasItsSectionsInOrder)
{
    TfrmInfo info;
    const QStringList lines = linesOf(info.Doc);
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
    TfrmInfo info;
    const QString text = info.Doc->toPlainText();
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
    TfrmInfo info;
    for (const QPlainTextEdit* memo : {info.terms, info.Doc}) {
        const QString text = memo->toPlainText();
        EXPECT_FALSE(text.contains(u'@'));
        EXPECT_FALSE(text.contains(QStringLiteral("http"), Qt::CaseInsensitive));
        EXPECT_FALSE(text.contains(QStringLiteral("www."), Qt::CaseInsensitive));
    }
}

} // namespace
} // namespace quorvel
