// Reading a long text as a user does: the caret and selection stay the
// user's through every colouring pass, Find walks every occurrence, and the
// colouring and markers follow the view however it moves.
#include "analysis/direction.h"
#include "analysis/metric_colour.h"
#include "view_model/strip_rows.h"
#include "window/background_painter.h"
#include "window/find_dialog.h"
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
    // The fixture opens the Genesis file from the data folder, then processes it and waits for the
    // view to settle, so each test starts from an analysed text whose visible part is coloured.
    LongTextTest()
    {
        window.openFile(QStringLiteral(QUORVEL_DATA_DIR "/genesis-kjv.txt"));
        driver.process();
        driver.settle();
    }

    QColor expectedColour(const TokenRecord& r) const
    {
        // The colour depends on the direction set by the forwards and backwards boxes, so it is
        // read from them at each call rather than fixed once for the test.
        const Direction direction =
            DirectionOf(driver.forwardsBox().isChecked(), driver.backwardsBox().isChecked());
        // The token's metric is placed within the minimum and maximum the analysis found for that
        // direction, and MetricColour maps it between those two bounds.
        const ValueRange range = MetricRange(driver.model().analysis().ranges(), direction);
        return toQColor(MetricColour(MetricValue(r, direction), range.minimum, range.maximum));
    }

    // The tokens wholly inside what the view shows now that are not painted
    // in their colour.
    int uncolouredTokensInView()
    {
        // A token counts only when it lies wholly in [first, last): with first 100 and last 500, a
        // token at 495 of length 5 ends at 500 and is skipped, while one at 494 is checked.
        const auto [first, last] = driver.visibleNow();
        int wrong = 0;
        // Each mismatch adds one to the count, because the comparison's bool converts to 1.
        for (const TokenRecord& r : driver.model().analysis().tokens().records())
            if (static_cast<int>(r.position) >= first &&
                static_cast<int>(r.position + r.length) < last)
                wrong += backgroundAt(driver.text().document(), static_cast<int>(r.position)) !=
                         expectedColour(r);
        return wrong;
    }

    // Checks that the first marker sits on the strip row for the top of the view, computed from
    // the strip height, the first visible position and the text length, and that both markers are
    // drawn black; `after` names the step in failure messages.
    void expectMarkersOnTheView(const char* after)
    {
        const int64_t length = driver.text().textLength();
        const int height = driver.strip().height();
        EXPECT_EQ(driver.model().firstMarker(),
                  MarkerRow(height, driver.visibleNow().first, length))
            << after;
        EXPECT_TRUE(driver.isBlack(driver.model().firstMarker())) << after;
        EXPECT_TRUE(driver.isBlack(driver.model().secondMarker())) << after;
    }

    int caret() const { return driver.text().textCursor().position(); }
    int selectionStart() const { return driver.text().textCursor().selectionStart(); }
    int selectionEnd() const { return driver.text().textCursor().selectionEnd(); }
    QString text() const { return driver.text().document()->toRawText(); }
};

// Each case runs one pass between a selection of 300 to 305 and a typed key, so a pass that moved
// the cursor shows up both in the selection check and in where the typed text lands.
TEST_F(LongTextTest, ColouringNeverMovesTheCaretOrTheSelection)
{
    struct Case
    {
        const char* name;
        std::function<void()> pass;
    };
    const Case cases[] = {
        {"Color All", [this] { driver.colourAll(); }},
        {"direction change", [this] { driver.click(driver.backwardsBox()); }},
        {"lag entered", [this] { driver.typeLag(QStringLiteral("25"), true); }},
        {"new window size",
         [this] {
             window.resize(window.width(), window.height() + 30);
             driver.settle();
         }},
        {"view settled",
         [this] {
             driver.text().verticalScrollBar()->setValue(40);
             driver.settle();
         }},
    };
    for (const Case& c : cases) {
        driver.process(); // coloured in view only, not whole
        driver.select(300, 305);
        c.pass();
        EXPECT_EQ(selectionStart(), 300) << c.name;
        EXPECT_EQ(selectionEnd(), 305) << c.name;
        // A key typed now replaces the user's selection, nothing out of view.
        driver.text().selectWithoutScrolling(300, 300);
        const QString before = text();
        // Three keys at caret 300 must give the old text with QQQ inserted at 300; text landing
        // anywhere else means the pass left the cursor elsewhere.
        QTest::keyClicks(&driver.text(), QStringLiteral("QQQ"));
        EXPECT_EQ(text(), QString(before).insert(300, QStringLiteral("QQQ"))) << c.name;
        // Undo restores the text so each case starts from the same Genesis; the ASSERT stops the
        // loop if it does not, since later cases would then compare shifted positions.
        driver.text().undo();
        ASSERT_EQ(text(), before) << c.name;
    }
}

TEST_F(LongTextTest, TypingAfterAStripClickWritesAtTheRowsPlace)
{
    // Rows 0, 40, 150 and the last row test both ends of the strip and two places inside it; each
    // row's stored position is where a click must put the caret.
    for (const int row : {0, 40, 150, static_cast<int>(driver.model().stripRows().size()) - 1}) {
        const int target = driver.model().stripRows()[static_cast<std::size_t>(row)].position;
        driver.clickStrip(row);
        EXPECT_EQ(caret(), target) << row;
        EXPECT_FALSE(driver.text().textCursor().hasSelection()) << row;
        const QString before = text();
        // The typed x must appear at the row's position, which shows the click left a collapsed
        // caret there rather than only scrolling the view.
        QTest::keyClick(&driver.text(), Qt::Key_X);
        EXPECT_EQ(text(), QString(before).insert(target, u'x')) << row;
        driver.text().undo();
    }
}

// Every occurrence of a word, found by a plain scan of the text.
std::vector<int> occurrences(const QString& text, const QString& pattern)
{
    std::vector<int> found;
    // capturedStart gives each match's offset in the order the scan finds them, so the vector is
    // ascending, which the downward Find walk compares against directly.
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
    // Each case pairs the dialog's options with an equivalent pattern: (?i) stands for no case
    // match and \b for whole word, so the plain scan finds exactly what Find should.
    const Case cases[] = {
        {"Joseph", false, false, "(?i)joseph"},
        {"Abraham", true, true, "\\bAbraham\\b"},
        {"noah", true, false, "(?i)\\bnoah\\b"},
        {"Isaac", false, true, "Isaac"},
    };
    driver.trigger("findAction");
    const auto notice = [this] { return driver.findNotice(); };
    for (const Case& c : cases) {
        const std::vector<int> expected = occurrences(text(), QString::fromLatin1(c.pattern));
        // More than 20 matches keep each walk long enough to cross many screens of the text.
        ASSERT_GT(expected.size(), 20u) << c.word;
        driver.findControl<QLineEdit>("findWhatEdit").setText(QString::fromLatin1(c.word));
        driver.findControl<QCheckBox>("wholeWordBox").setChecked(c.wholeWord);
        driver.findControl<QCheckBox>("matchCaseBox").setChecked(c.matchCase);
        const auto walk = [&](bool down) {
            driver.findControl<QRadioButton>(down ? "downButton" : "upButton").setChecked(true);
            std::vector<int> found;
            // The loop allows one click beyond the expected count, so a walk that never reports
            // failure, or wraps to the start, collects too many positions and the comparison
            // fails.
            for (std::size_t i = 0; i <= expected.size(); ++i) {
                QTest::mouseClick(&driver.findControl<QPushButton>("findNextButton"),
                                  Qt::LeftButton);
                // A non-empty notice ends the walk; the check after the loop then requires it to
                // begin with Cannot find.
                if (!notice().isEmpty())
                    break;
                found.push_back(selectionStart());
                EXPECT_EQ(selectionEnd() - selectionStart(), static_cast<int>(strlen(c.word)));
                // The match is in view.
                const QRect at = driver.text().cursorRect();
                // The centre of the caret rectangle falling inside the viewport shows that Find
                // scrolled the match into view.
                EXPECT_TRUE(driver.text().viewport()->rect().contains(at.center()))
                    << c.word << " at " << selectionStart();
            }
            EXPECT_TRUE(notice().startsWith(QStringLiteral("Cannot find"))) << c.word;
            return found;
        };
        driver.text().selectWithoutScrolling(0, 0);
        EXPECT_EQ(walk(true), expected) << c.word << " down";
        // Starting from the end, the upward walk must meet the same positions in reverse order.
        driver.text().selectWithoutScrolling(driver.text().endPosition(),
                                             driver.text().endPosition());
        EXPECT_EQ(walk(false), std::vector<int>(expected.rbegin(), expected.rend()))
            << c.word << " up";
    }
}

TEST_F(LongTextTest, ColouringAndMarkersFollowTheViewHoweverItMoves)
{
    // The window is made active and the text view focused so that the key clicks reach the view as
    // a user's would.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    driver.text().setFocus();
    const auto wheel = [this](int steps) {
        QWidget* viewport = driver.text().viewport();
        const QPoint at(50, 50);
        // An angle delta of -120 per step is one notch of a common mouse wheel, and negative y
        // scrolls down, so five steps move the view down five notches.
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
        {"PageDown", [this] { QTest::keyClick(&driver.text(), Qt::Key_PageDown); }},
        {"three PageDowns",
         [this] {
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(&driver.text(), Qt::Key_PageDown);
         }},
        {"arrow keys",
         [this] {
             for (int i = 0; i < 40; ++i)
                 QTest::keyClick(&driver.text(), Qt::Key_Down);
         }},
        {"Ctrl+End", [this] { QTest::keyClick(&driver.text(), Qt::Key_End, Qt::ControlModifier); }},
        {"PageUp", [this] { QTest::keyClick(&driver.text(), Qt::Key_PageUp); }},
        {"Ctrl+Home",
         [this] { QTest::keyClick(&driver.text(), Qt::Key_Home, Qt::ControlModifier); }},
        {"wheel", [&] { wheel(5); }},
        {"strip click", [this] { driver.clickStrip(driver.strip().height() / 2); }},
        {"a jump by the program",
         [this] {
             QScrollBar* bar = driver.text().verticalScrollBar();
             bar->setValue(bar->maximum() / 3);
         }},
        {"a lower window", [this] { window.resize(600, 300); }, false},
        {"a taller window", [this] { window.resize(600, 500); }, false},
    };
    // The character at (1, 1) of the viewport marks the top of the view; comparing it before and
    // after each move tells whether the view scrolled.
    int previousFirst = driver.text().charFromPos(QPoint(1, 1));
    // Cases run in sequence from wherever the previous one left the view, so Ctrl+End followed by
    // PageUp checks both the end of the text and the page before it.
    for (const Case& c : cases) {
        c.move();
        driver.settle();
        const int first = driver.text().charFromPos(QPoint(1, 1));
        // Resize cases skip only this check, since a new size may leave the top in place; they
        // must still be coloured and marked.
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
    // Clearing and pasting the whole text back puts the caret at the end, which the check below
    // compares with the text's size.
    driver.text().clear();
    driver.text().insertPlainText(genesis);
    // Pending events from the insertion run before the caret is read, so Process is judged against
    // the caret the paste left.
    QApplication::processEvents();
    const int caretBefore = caret();
    driver.process();
    driver.settle();
    EXPECT_EQ(caret(), caretBefore);
    EXPECT_EQ(caretBefore, genesis.size());
    EXPECT_EQ(uncolouredTokensInView(), 0);
    expectMarkersOnTheView("paste and Process");
}

TEST_F(LongTextTest, CancelledColorAllKeepsWhatWasColoured)
{
    // Genesis, then a text of other words: three slices of colouring, of
    // 20,000 tokens each, and more.
    processText(driver.viewText() + u'\n' + longText().repeated(2));
    const auto painted = [this](std::size_t i) {
        const TokenRecord& r = driver.analysis().tokens().record(i);
        return driver.backgroundAt(static_cast<int>(r.position)) == expectedColour(r);
    };
    // The token of [from, to) whose colour is furthest from white, so that an
    // unpainted background cannot pass for it.
    const auto vivid = [&](std::size_t from, std::size_t to) {
        const auto distance = [&](std::size_t i) {
            const QColor c = expectedColour(driver.analysis().tokens().record(i));
            // Distance from white sums what each channel lacks: white gives 0 and (255, 0, 0)
            // gives 510, and the chosen token must exceed 30.
            return 3 * 255 - c.red() - c.green() - c.blue();
        };
        // Only a strictly greater distance replaces the best, so ties keep the earliest token of
        // the range.
        std::size_t best = from;
        for (std::size_t i = from; i < to; ++i)
            if (distance(i) > distance(best))
                best = i;
        EXPECT_GT(distance(best), 30) << from;
        return best;
    };
    const std::size_t tokens = driver.analysis().tokens().size();
    // More than 60,000 tokens give the three slices of 20,000 plus a remainder; the first probe
    // lies in the first slice and the second lies beyond the second slice.
    ASSERT_GT(tokens, 60000u);
    const std::size_t inFirstSlice = vivid(10000, 20000);
    const std::size_t inLastSlice = vivid(40000, tokens);
    // Before Color All only the view near the start is coloured, so both probes must still be
    // unpainted, or the test could not tell what Cancel kept.
    ASSERT_FALSE(painted(inFirstSlice));
    ASSERT_FALSE(painted(inLastSlice));

    // The first slice's repaint is slow: the dialog appears as the second
    // slice is coloured, and Cancel is pressed there.
    driver.putCaret(10);
    {
        // Both helpers live only in this block, so their effects end before the checks that follow
        // it.
        const SlowMachine slowRepaint(driver.text());
        ProgressWatcher watcher(ProgressWatcher::AtOnce);
        driver.colourAll();
        ASSERT_TRUE(watcher.pressed) << "the dialog appeared";
        EXPECT_EQ(watcher.stages.front(), QStringLiteral("Colouring the whole text"));
    }
    EXPECT_FALSE(driver.model().wholeTextColoured()) << "not coloured whole";
    EXPECT_TRUE(painted(inFirstSlice)) << "the first slice stays coloured";
    EXPECT_FALSE(painted(inLastSlice));
    EXPECT_EQ(caret(), 10);

    // A second Color All, with no watcher to cancel it, runs to the end and reaches the last
    // slice.
    driver.colourAll();
    EXPECT_TRUE(driver.model().wholeTextColoured());
    EXPECT_TRUE(painted(inLastSlice));
}

TEST_F(LongTextTest, OpenClearsTheStripOfTheLastText)
{
    ASSERT_FALSE(driver.model().stripRows().empty());
    // The panel colour is the strip's bare background; a pixel at row 10 that differs from it
    // shows the Genesis strip was drawn.
    const QColor panel = driver.strip().palette().color(QPalette::Window);
    ASSERT_NE(driver.strip().pixel(0, 10), panel);

    QTemporaryDir folder;
    const QString other = folder.filePath(QStringLiteral("other.txt"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(longText().toUtf8());
    file.close();
    // Opening the other file must drop the strip rows and tokens of Genesis before any Process,
    // and repaint the strip to the bare panel at the top, row 10, the middle and the bottom.
    window.openFile(other);
    EXPECT_TRUE(driver.model().stripRows().empty());
    EXPECT_TRUE(driver.model().analysis().tokens().empty()) << "the tokens were those of Genesis";
    for (const int row : {0, 10, driver.strip().height() / 2, driver.strip().height() - 1})
        EXPECT_EQ(driver.strip().pixel(0, row), panel) << row;
    // Scrolling the new text colours nothing until the next Process.
    QTest::keyClick(&driver.text(), Qt::Key_PageDown);
    driver.settle();
    // A white background at the caret after PageDown shows that scrolling alone coloured nothing.
    EXPECT_EQ(backgroundAt(driver.text().document(), caret()), QColor(Qt::white));
    driver.process();
    // Process fills the strip rows again for the new text.
    EXPECT_FALSE(driver.model().stripRows().empty());
}

} // namespace
} // namespace quorvel
