// Reading a long text as a user does: the caret and selection stay the
// user's through every colouring pass, Find walks every occurrence, and the
// colouring and markers follow the view however it moves.
#include "analysis/direction.h"
#include "analysis/metric_colour.h"
#include "view_model/strip_rows.h"
#include "window/background_painter.h"
#include "window/find_dialog.h"
#include "window/long_work.h"
#include "window/main_window.h"
#include "window/orientation_strip.h"
#include "window/tests/shown_window.h"
#include "window/text_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace quorvel {
namespace {

// Genesis, 197,458 characters: coloured only where it is in view.
class LongTextTest : public ShownWindowTest
{
protected:
    LongTextTest()
    {
        window.openFile(QStringLiteral(QUORVEL_DATA_DIR "/genesis-kjv.txt"));
        window.process();
        settle();
    }

    QColor expectedColour(const TokenRecord& r) const
    {
        const Direction direction =
            DirectionOf(window.forwardsBox->isChecked(), window.backwardsBox->isChecked());
        const ValueRange range = MetricRange(window.model().analysis().ranges(), direction);
        return toQColor(MetricColour(MetricValue(r, direction), range.minimum, range.maximum));
    }

    // The tokens wholly inside what the view shows now that are not painted
    // in their colour.
    int uncolouredTokensInView()
    {
        // The text area's corners as the window measures them.
        const QRect area = window.textView->viewport()->rect();
        const int first = window.textView->charFromPos(QPoint(area.left() + 1, area.top() - 2));
        const int last = window.textView->charFromPos(QPoint(area.right(), area.bottom() - 1));
        int wrong = 0;
        for (const TokenRecord& r : window.model().analysis().tokens().records())
            if (static_cast<int>(r.position) >= first &&
                static_cast<int>(r.position + r.length) < last)
                wrong += backgroundAt(window.textView->document(), static_cast<int>(r.position)) !=
                         expectedColour(r);
        return wrong;
    }

    void expectMarkersOnTheView(const char* after)
    {
        const int64_t length = window.textView->textLength();
        const int height = window.strip->height();
        EXPECT_EQ(window.model().firstMarker(),
                  MarkerRow(height, window.textView->charFromPos(QPoint(1, -2)), length))
            << after;
        EXPECT_TRUE(isBlack(window.model().firstMarker())) << after;
        EXPECT_TRUE(isBlack(window.model().secondMarker())) << after;
    }

    int caret() const { return window.textView->textCursor().position(); }
    int selectionStart() const { return window.textView->textCursor().selectionStart(); }
    int selectionEnd() const { return window.textView->textCursor().selectionEnd(); }
    QString text() const { return window.textView->document()->toRawText(); }
};

TEST_F(LongTextTest, ColouringNeverMovesTheCaretOrTheSelection)
{
    struct Case
    {
        const char* name;
        std::function<void()> pass;
    };
    const Case cases[] = {
        {"Color All", [this] { window.colourAll(); }},
        {"direction change",
         [this] {
             window.backwardsBox->setChecked(!window.backwardsBox->isChecked());
             window.directionClicked();
         }},
        {"lag entered",
         [this] {
             window.lagEdit->setText(QStringLiteral("25"));
             window.lagKeyPressed(Qt::Key_Return);
         }},
        {"end of a move", [this] { window.endSizeMove(); }},
        {"wheel and click",
         [this] {
             window.model().wheelTurnedInView();
             window.model().clickedInText();
         }},
        {"view settled", [this] { window.viewHasSettled(); }},
    };
    for (const Case& c : cases) {
        window.process(); // coloured in view only, not whole
        window.textView->selectWithoutScrolling(300, 305);
        window.model().measureVisibleRange();
        c.pass();
        EXPECT_EQ(selectionStart(), 300) << c.name;
        EXPECT_EQ(selectionEnd(), 305) << c.name;
        // A key typed now replaces the user's selection, nothing out of view.
        window.textView->selectWithoutScrolling(300, 300);
        const QString before = text();
        QTest::keyClicks(window.textView, QStringLiteral("QQQ"));
        EXPECT_EQ(text(), QString(before).insert(300, QStringLiteral("QQQ"))) << c.name;
        window.textView->undo();
        ASSERT_EQ(text(), before) << c.name;
    }
}

TEST_F(LongTextTest, TypingAfterAStripClickWritesAtTheRowsPlace)
{
    for (const int row : {0, 40, 150, static_cast<int>(window.model().stripRows().size()) - 1}) {
        const int target = window.model().stripRows()[static_cast<std::size_t>(row)].position;
        window.stripClicked(row);
        EXPECT_EQ(caret(), target) << row;
        EXPECT_FALSE(window.textView->textCursor().hasSelection()) << row;
        const QString before = text();
        QTest::keyClick(window.textView, Qt::Key_X);
        EXPECT_EQ(text(), QString(before).insert(target, u'x')) << row;
        window.textView->undo();
    }
}

// Every occurrence of a word, found by a plain scan of the text.
std::vector<int> occurrences(const QString& text, const QString& pattern)
{
    std::vector<int> found;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext())
        found.push_back(static_cast<int>(it.next().capturedStart()));
    return found;
}

TEST_F(LongTextTest, FindWalksEveryOccurrenceInBothDirections)
{
    struct Case
    {
        const char* word;
        bool wholeWord;
        bool matchCase;
        const char* pattern;
    };
    const Case cases[] = {
        {"Joseph", false, false, "(?i)joseph"},
        {"Abraham", true, true, "\\bAbraham\\b"},
        {"noah", true, false, "(?i)\\bnoah\\b"},
        {"Isaac", false, true, "Isaac"},
    };
    FindDialog& dialog = *window.findDialog;
    window.showFindDialog();
    for (const Case& c : cases) {
        const std::vector<int> expected = occurrences(text(), QString::fromLatin1(c.pattern));
        ASSERT_GT(expected.size(), 20u) << c.word;
        dialog.findWhatEdit->setText(QString::fromLatin1(c.word));
        dialog.wholeWordBox->setChecked(c.wholeWord);
        dialog.matchCaseBox->setChecked(c.matchCase);
        const auto walk = [&](bool down) {
            (down ? dialog.downButton : dialog.upButton)->setChecked(true);
            std::vector<int> found;
            for (std::size_t i = 0; i <= expected.size(); ++i) {
                QTest::mouseClick(dialog.findNextButton, Qt::LeftButton);
                if (!dialog.notice().isEmpty())
                    break;
                found.push_back(selectionStart());
                EXPECT_EQ(selectionEnd() - selectionStart(), static_cast<int>(strlen(c.word)));
                // The match is in view.
                const QRect at = window.textView->cursorRect();
                EXPECT_TRUE(window.textView->viewport()->rect().contains(at.center()))
                    << c.word << " at " << selectionStart();
            }
            EXPECT_TRUE(dialog.notice().startsWith(QStringLiteral("Cannot find"))) << c.word;
            return found;
        };
        window.textView->selectWithoutScrolling(0, 0);
        EXPECT_EQ(walk(true), expected) << c.word << " down";
        window.textView->selectWithoutScrolling(window.textView->endPosition(),
                                                window.textView->endPosition());
        EXPECT_EQ(walk(false), std::vector<int>(expected.rbegin(), expected.rend()))
            << c.word << " up";
    }
}

TEST_F(LongTextTest, ColouringAndMarkersFollowTheViewHoweverItMoves)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.textView->setFocus();
    const auto wheel = [this](int steps) {
        QWidget* viewport = window.textView->viewport();
        const QPoint at(50, 50);
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    };
    struct Case
    {
        const char* name;
        std::function<void()> move;
        bool scrolls = true; // a new size may keep the top of the view in place
    };
    const Case cases[] = {
        {"PageDown", [this] { QTest::keyClick(window.textView, Qt::Key_PageDown); }},
        {"three PageDowns",
         [this] {
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(window.textView, Qt::Key_PageDown);
         }},
        {"arrow keys",
         [this] {
             for (int i = 0; i < 40; ++i)
                 QTest::keyClick(window.textView, Qt::Key_Down);
         }},
        {"Ctrl+End",
         [this] { QTest::keyClick(window.textView, Qt::Key_End, Qt::ControlModifier); }},
        {"PageUp", [this] { QTest::keyClick(window.textView, Qt::Key_PageUp); }},
        {"Ctrl+Home",
         [this] { QTest::keyClick(window.textView, Qt::Key_Home, Qt::ControlModifier); }},
        {"wheel", [&] { wheel(5); }},
        {"strip click", [this] { window.stripClicked(window.strip->height() / 2); }},
        {"a jump by the program",
         [this] {
             QScrollBar* bar = window.textView->verticalScrollBar();
             bar->setValue(bar->maximum() / 3);
         }},
        {"a lower window", [this] { window.resize(600, 300); }, false},
        {"a taller window", [this] { window.resize(600, 500); }, false},
    };
    int previousFirst = window.textView->charFromPos(QPoint(1, 1));
    for (const Case& c : cases) {
        c.move();
        settle();
        const int first = window.textView->charFromPos(QPoint(1, 1));
        if (c.scrolls) {
            EXPECT_NE(first, previousFirst) << c.name << ": the view moved";
        }
        previousFirst = first;
        EXPECT_EQ(uncolouredTokensInView(), 0) << c.name;
        expectMarkersOnTheView(c.name);
    }
}

TEST_F(LongTextTest, ProcessAfterAPasteColoursWhatEndsUpInView)
{
    // Pasted into an empty window, the caret and the view are at the end;
    // Process leaves the caret there, and whatever the view shows is
    // coloured once it settles.
    const QString genesis = text();
    window.textView->clear();
    window.textView->insertPlainText(genesis);
    QApplication::processEvents();
    const int caretBefore = caret();
    window.process();
    settle();
    EXPECT_EQ(caret(), caretBefore);
    EXPECT_EQ(caretBefore, genesis.size());
    EXPECT_EQ(uncolouredTokensInView(), 0);
    expectMarkersOnTheView("paste and Process");
}

TEST_F(LongTextTest, CancelledColorAllKeepsWhatWasColoured)
{
    const auto painted = [this](std::size_t i) {
        const TokenRecord& r = window.model().analysis().tokens().record(i);
        return backgroundAt(window.textView->document(), static_cast<int>(r.position)) ==
               expectedColour(r);
    };
    // The token of [from, to) whose colour is furthest from white, so that an
    // unpainted background cannot pass for it.
    const auto vivid = [&](std::size_t from, std::size_t to) {
        const auto distance = [&](std::size_t i) {
            const QColor c = expectedColour(window.model().analysis().tokens().record(i));
            return 3 * 255 - c.red() - c.green() - c.blue();
        };
        std::size_t best = from;
        for (std::size_t i = from; i < to; ++i)
            if (distance(i) > distance(best))
                best = i;
        EXPECT_GT(distance(best), 30) << from;
        return best;
    };
    // Colouring goes in slices of 20,000 tokens; Cancel is pressed after the first.
    const std::size_t tokens = window.model().analysis().tokens().size();
    ASSERT_GT(tokens, 30000u);
    const std::size_t inFirstSlice = vivid(10000, 20000);
    const std::size_t inLastSlice = vivid(20000, tokens);
    ASSERT_FALSE(painted(inFirstSlice));
    ASSERT_FALSE(painted(inLastSlice));

    LongWork::dialogDelayMs = 0;
    LongWork::whileShown = [](LongWork& work) {
        if (auto* cancel = work.dialog()->findChild<QPushButton*>(); cancel && cancel->isEnabled())
            QTest::mouseClick(cancel, Qt::LeftButton);
    };
    window.textView->selectWithoutScrolling(10, 10);
    window.colourAll();
    LongWork::whileShown = nullptr;
    LongWork::dialogDelayMs = LongWork::kDialogDelayMs;
    EXPECT_FALSE(window.model().wholeTextColoured()) << "not coloured whole";
    EXPECT_TRUE(painted(inFirstSlice)) << "the first slice stays coloured";
    EXPECT_FALSE(painted(inLastSlice));
    EXPECT_EQ(caret(), 10);

    window.colourAll();
    EXPECT_TRUE(window.model().wholeTextColoured());
    EXPECT_TRUE(painted(inLastSlice));
}

TEST_F(LongTextTest, OpenClearsTheStripOfTheLastText)
{
    ASSERT_FALSE(window.model().stripRows().empty());
    const QColor panel = window.strip->palette().color(QPalette::Window);
    ASSERT_NE(window.strip->pixel(0, 10), panel);

    QTemporaryDir folder;
    const QString other = folder.filePath(QStringLiteral("other.txt"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(longText().toUtf8());
    file.close();
    window.openFile(other);
    EXPECT_TRUE(window.model().stripRows().empty());
    EXPECT_TRUE(window.model().analysis().tokens().empty()) << "the tokens were those of Genesis";
    for (const int row : {0, 10, window.strip->height() / 2, window.strip->height() - 1})
        EXPECT_EQ(window.strip->pixel(0, row), panel) << row;
    // Scrolling the new text colours nothing until the next Process.
    QTest::keyClick(window.textView, Qt::Key_PageDown);
    settle();
    EXPECT_EQ(backgroundAt(window.textView->document(), caret()), QColor(Qt::white));
    window.process();
    EXPECT_FALSE(window.model().stripRows().empty());
}

} // namespace
} // namespace quorvel
