// Reading a long text as a user does: the caret and selection stay the
// user's through every colouring pass, Find walks every occurrence, and the
// colouring and markers follow the view however it moves.
#include "background_painter.h"
#include "direction.h"
#include "find_dialog.h"
#include "long_work.h"
#include "main_window.h"
#include "metric_colour.h"
#include "orientation_strip.h"
#include "shown_window.h"
#include "strip_rows.h"
#include "text_view.h"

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
    // Every test starts from the Genesis file opened, Process run once and the view settled, so
    // the tokens and the strip rows in Barvy already exist.
    LongTextTest()
    {
        window.openFile(QStringLiteral(QUORVEL_DATA_DIR "/genesis-kjv.txt"));
        window.GoExecute();
        settle();
    }

    // Lets the view's movement settle and the follow-up colouring run.
    void settle()
    {
        QApplication::processEvents();
        // A quarter of the settle time is waited first, so that a viewSettled timer started by the
        // events just processed is running before its end is awaited.
        QTest::qWait(TfrmHlavni::kViewSettleMs / 4);
        // At most 3000 ms; the events processed afterwards let the colouring that the timeout
        // started finish.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window.viewSettled->isActive(); }, 3000));
        QApplication::processEvents();
    }

    // The colour a token should have: its metric value for the direction set by the two check
    // boxes, scaled between that direction's minimum and maximum over the whole analysis.
    QColor expectedColour(const TokenRecord& r) const
    {
        const Direction direction =
            DirectionOf(window.ChForwards->isChecked(), window.ChBackwards->isChecked());
        const ValueRange range = MetricRange(window.analysis.ranges, direction);
        return toQColor(MetricColour(MetricValue(r, direction), range.minimum, range.maximum));
    }

    // The tokens wholly inside what the view shows now that are not painted
    // in their colour.
    int uncolouredTokensInView()
    {
        // The text area's corners as the window measures them.
        const QRect area = window.RichEdit->viewport()->rect();
        // The first position is sampled 2 pixels above the viewport's top and the last 1 pixel
        // above its bottom; only tokens starting at or after the first and ending before the last
        // are checked, so tokens cut by either edge may stay uncoloured.
        const int first = window.RichEdit->charFromPos(QPoint(area.left() + 1, area.top() - 2));
        const int last = window.RichEdit->charFromPos(QPoint(area.right(), area.bottom() - 1));
        int wrong = 0;
        // Each checked token adds 1 when the background at its first character differs from its
        // expected colour.
        for (const TokenRecord& r : window.analysis.tokens.records())
            if (static_cast<int>(r.position) >= first &&
                static_cast<int>(r.position + r.length) < last)
                wrong += backgroundAt(window.RichEdit->document(), static_cast<int>(r.position)) !=
                         expectedColour(r);
        return wrong;
    }

    // `after` names the move in failure messages; the first marker must be the strip row of the
    // character at the view's top, for the strip's height and the text's length.
    void expectMarkersOnTheView(const char* after)
    {
        const int64_t length = window.RichEdit->textLength();
        const int height = window.Orientacni->height();
        EXPECT_EQ(window.PrvniCara,
                  MarkerRow(height, window.RichEdit->charFromPos(QPoint(1, -2)), length))
            << after;
        EXPECT_TRUE(isBlack(window.PrvniCara)) << after;
        EXPECT_TRUE(isBlack(window.Druhacara)) << after;
    }

    int caret() const { return window.RichEdit->textCursor().position(); }
    int selectionStart() const { return window.RichEdit->textCursor().selectionStart(); }
    int selectionEnd() const { return window.RichEdit->textCursor().selectionEnd(); }
    // The raw text keeps the paragraph separators, so its indices are editor positions and
    // insert() at a position matches typing there.
    QString text() const { return window.RichEdit->document()->toRawText(); }
};

TEST_F(LongTextTest, ColouringNeverMovesTheCaretOrTheSelection)
{
    struct Case
    {
        const char* name;
        std::function<void()> pass;
    };
    // Each case is an action that may start a colouring pass.
    const Case cases[] = {
        {"Color All", [this] { window.ObarviVseExecute(); }},
        {"direction change",
         [this] {
             // Flipping Backwards and then calling the Forwards handler changes the direction as a
             // click does; each round flips it again.
             window.ChBackwards->setChecked(!window.ChBackwards->isChecked());
             window.ChForwardsClick();
         }},
        {"lag entered",
         [this] {
             window.MaxVelikostLagu->setText(QStringLiteral("25"));
             window.MaxVelikostLaguKeyDown(Qt::Key_Return);
         }},
        {"end of a move", [this] { window.WMExitSizeMove(); }},
        {"wheel and click",
         [this] {
             window.RichEditMouseWheel();
             window.RicheditClick();
         }},
        {"view settled", [this] { window.ViewSettled(); }},
    };
    for (const Case& c : cases) {
        // Processed again each round, so every case starts from the same partly coloured text
        // whatever the last case coloured.
        window.GoExecute(); // coloured in view only, Hotovo False
        // The selection is set without moving the view, and the visible positions are measured
        // after it, as before any pass.
        window.RichEdit->selectWithoutScrolling(300, 305);
        window.ZjistiViditelnePozice();
        c.pass();
        EXPECT_EQ(selectionStart(), 300) << c.name;
        EXPECT_EQ(selectionEnd(), 305) << c.name;
        // A key typed now replaces the user's selection, nothing out of view.
        window.RichEdit->selectWithoutScrolling(300, 300);
        const QString before = text();
        QTest::keyClicks(window.RichEdit, QStringLiteral("QQQ"));
        // The text must be the old one with QQQ at 300: the keys went where the user's caret is.
        EXPECT_EQ(text(), QString(before).insert(300, QStringLiteral("QQQ"))) << c.name;
        window.RichEdit->undo();
        // ASSERT, since every later case compares against the unchanged Genesis text.
        ASSERT_EQ(text(), before) << c.name;
    }
}

TEST_F(LongTextTest, TypingAfterAStripClickWritesAtTheRowsPlace)
{
    // Rows 40 and 150 need a strip of more than 150 rows; the last index is the bottom row.
    for (const int row : {0, 40, 150, static_cast<int>(window.Barvy.size()) - 1}) {
        const int target = window.Barvy[static_cast<std::size_t>(row)].Pozice;
        window.OrientacniClick(row);
        EXPECT_EQ(caret(), target) << row;
        EXPECT_FALSE(window.RichEdit->textCursor().hasSelection()) << row;
        const QString before = text();
        QTest::keyClick(window.RichEdit, Qt::Key_X);
        // keyClick without Shift types a lowercase x.
        EXPECT_EQ(text(), QString(before).insert(target, u'x')) << row;
        window.RichEdit->undo();
    }
}

// Every occurrence of a word, found by a plain scan of the text.
std::vector<int> occurrences(const QString& text, const QString& pattern)
{
    // Non-overlapping matches, in text order; this is the reference that the Find walks are
    // compared with.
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
    // Each regex finds what the dialog's options should: (?i) when case is ignored, \b around the
    // word for whole words.
    const Case cases[] = {
        {"Joseph", false, false, "(?i)joseph"},
        {"Abraham", true, true, "\\bAbraham\\b"},
        {"noah", true, false, "(?i)\\bnoah\\b"},
        {"Isaac", false, true, "Isaac"},
    };
    FindDialog& dialog = *window.FindDialog1;
    window.SearchFind1Execute();
    for (const Case& c : cases) {
        const std::vector<int> expected = occurrences(text(), QString::fromLatin1(c.pattern));
        // More than 20 matches, so a walk crosses the long text many times.
        ASSERT_GT(expected.size(), 20u) << c.word;
        dialog.FindWhat->setText(QString::fromLatin1(c.word));
        dialog.WholeWord->setChecked(c.wholeWord);
        dialog.MatchCase->setChecked(c.matchCase);
        // Find Next is clicked at most one time more than there are matches; that last click must
        // bring "Cannot find", so a search that wraps round or repeats shows up as extra positions
        // instead of an endless loop.
        const auto walk = [&](bool down) {
            (down ? dialog.Down : dialog.Up)->setChecked(true);
            std::vector<int> found;
            for (std::size_t i = 0; i <= expected.size(); ++i) {
                QTest::mouseClick(dialog.FindNext, Qt::LeftButton);
                // A notice ends the walk and its position is not recorded.
                if (!dialog.notice().isEmpty())
                    break;
                found.push_back(selectionStart());
                EXPECT_EQ(selectionEnd() - selectionStart(), static_cast<int>(strlen(c.word)));
                // The match is in view.
                const QRect at = window.RichEdit->cursorRect();
                EXPECT_TRUE(window.RichEdit->viewport()->rect().contains(at.center()))
                    << c.word << " at " << selectionStart();
            }
            EXPECT_TRUE(dialog.notice().startsWith(QStringLiteral("Cannot find"))) << c.word;
            return found;
        };
        // Down starts at 0; up starts at the end and must meet the same matches in reverse order.
        window.RichEdit->selectWithoutScrolling(0, 0);
        EXPECT_EQ(walk(true), expected) << c.word << " down";
        window.RichEdit->selectWithoutScrolling(window.RichEdit->endPosition(),
                                                window.RichEdit->endPosition());
        EXPECT_EQ(walk(false), std::vector<int>(expected.rbegin(), expected.rend()))
            << c.word << " up";
    }
}

TEST_F(LongTextTest, ColouringAndMarkersFollowTheViewHoweverItMoves)
{
    // The window is made active and the text view focused, so the key clicks behave as in a used
    // window.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.RichEdit->setFocus();
    const auto wheel = [this](int steps) {
        QWidget* viewport = window.RichEdit->viewport();
        const QPoint at(50, 50);
        // An angle delta of -120 per step is one wheel notch downwards; 5 steps here.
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
        {"PageDown", [this] { QTest::keyClick(window.RichEdit, Qt::Key_PageDown); }},
        {"three PageDowns",
         [this] {
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(window.RichEdit, Qt::Key_PageDown);
         }},
        {"arrow keys",
         [this] {
             for (int i = 0; i < 40; ++i)
                 QTest::keyClick(window.RichEdit, Qt::Key_Down);
         }},
        {"Ctrl+End",
         [this] { QTest::keyClick(window.RichEdit, Qt::Key_End, Qt::ControlModifier); }},
        {"PageUp", [this] { QTest::keyClick(window.RichEdit, Qt::Key_PageUp); }},
        {"Ctrl+Home",
         [this] { QTest::keyClick(window.RichEdit, Qt::Key_Home, Qt::ControlModifier); }},
        {"wheel", [&] { wheel(5); }},
        {"strip click", [this] { window.OrientacniClick(window.Orientacni->height() / 2); }},
        {"a jump by the program",
         [this] {
             QScrollBar* bar = window.RichEdit->verticalScrollBar();
             // A third of the scroll range, set directly as the program would, without a key or
             // the mouse.
             bar->setValue(bar->maximum() / 3);
         }},
        {"a lower window", [this] { window.resize(600, 300); }, false},
        {"a taller window", [this] { window.resize(600, 500); }, false},
    };
    // The top-left character before the first move; each case compares against the one before it.
    int previousFirst = window.RichEdit->charFromPos(QPoint(1, 1));
    for (const Case& c : cases) {
        c.move();
        settle();
        const int first = window.RichEdit->charFromPos(QPoint(1, 1));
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
    // Process puts the caret at the start and whatever the view then shows
    // is coloured once it settles.
    const QString genesis = text();
    window.RichEdit->clear();
    // Clearing and inserting leaves the caret at the end; processing events lets the view scroll
    // there before Process.
    window.RichEdit->insertPlainText(genesis);
    QApplication::processEvents();
    window.GoExecute();
    settle();
    EXPECT_EQ(caret(), 0);
    EXPECT_EQ(uncolouredTokensInView(), 0);
    expectMarkersOnTheView("paste and Process");
}

TEST_F(LongTextTest, CancelledColorAllKeepsWhatWasColoured)
{
    // Whether token i's first character has its expected background.
    const auto painted = [this](std::size_t i) {
        const TokenRecord& r = window.analysis.tokens.record(i);
        return backgroundAt(window.RichEdit->document(), static_cast<int>(r.position)) ==
               expectedColour(r);
    };
    // The token of [from, to) whose colour is furthest from white, so that an
    // unpainted background cannot pass for it.
    const auto vivid = [&](std::size_t from, std::size_t to) {
        const auto distance = [&](std::size_t i) {
            const QColor c = expectedColour(window.analysis.tokens.record(i));
            // Distance from white as the sum of shortfalls: white gives 0, (255, 0, 0) gives 510.
            return 3 * 255 - c.red() - c.green() - c.blue();
        };
        std::size_t best = from;
        for (std::size_t i = from; i < to; ++i)
            if (distance(i) > distance(best))
                best = i;
        // Above 30, so the expected colour is clearly not white.
        EXPECT_GT(distance(best), 30) << from;
        return best;
    };
    // Colouring goes in slices of 20,000 tokens; Cancel is pressed after the first.
    const std::size_t tokens = window.analysis.tokens.size();
    // More than 30,000 tokens, so both ranges of tokens searched below are non-empty.
    ASSERT_GT(tokens, 30000u);
    const std::size_t inFirstSlice = vivid(10000, 20000);
    const std::size_t inLastSlice = vivid(20000, tokens);
    // Both start unpainted, so painting seen later comes from Color All, not from the view's
    // colouring after Process.
    ASSERT_FALSE(painted(inFirstSlice));
    ASSERT_FALSE(painted(inLastSlice));

    // A delay of 0 shows the progress dialog at once, and the hook clicks its Cancel button when
    // enabled; both are restored so later tests get the usual behaviour.
    LongWork::dialogDelayMs = 0;
    LongWork::whileShown = [](LongWork& work) {
        if (auto* cancel = work.dialog()->findChild<QPushButton*>(); cancel && cancel->isEnabled())
            QTest::mouseClick(cancel, Qt::LeftButton);
    };
    // The caret at 10 must be where it is after the cancelled run.
    window.RichEdit->selectWithoutScrolling(10, 10);
    window.ObarviVseExecute();
    LongWork::whileShown = nullptr;
    LongWork::dialogDelayMs = LongWork::kDialogDelayMs;
    EXPECT_FALSE(window.Hotovo) << "not coloured whole";
    EXPECT_TRUE(painted(inFirstSlice)) << "the first slice stays coloured";
    EXPECT_FALSE(painted(inLastSlice));
    EXPECT_EQ(caret(), 10);

    // Without the hook Color All runs to its end and sets Hotovo.
    window.ObarviVseExecute();
    EXPECT_TRUE(window.Hotovo);
    EXPECT_TRUE(painted(inLastSlice));
}

TEST_F(LongTextTest, OpenClearsTheStripOfTheLastText)
{
    ASSERT_FALSE(window.Barvy.empty());
    const QColor panel = window.Orientacni->palette().color(QPalette::Window);
    // The strip drawn for Genesis differs from the panel colour at row 10.
    ASSERT_NE(window.Orientacni->pixel(0, 10), panel);

    QTemporaryDir folder;
    const QString other = folder.filePath(QStringLiteral("other.txt"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(longText().toUtf8());
    file.close();
    window.openFile(other);
    EXPECT_TRUE(window.Barvy.empty());
    EXPECT_TRUE(window.analysis.tokens.empty()) << "the tokens were those of Genesis";
    // The top, row 10, the middle and the bottom row are all back to the panel colour.
    for (const int row : {0, 10, window.Orientacni->height() / 2, window.Orientacni->height() - 1})
        EXPECT_EQ(window.Orientacni->pixel(0, row), panel) << row;
    // Scrolling the new text colours nothing until the next Process.
    QTest::keyClick(window.RichEdit, Qt::Key_PageDown);
    settle();
    // Paging down and settling leaves the caret's character white: tokens of the old text are not
    // used on the new one.
    EXPECT_EQ(backgroundAt(window.RichEdit->document(), caret()), QColor(Qt::white));
    window.GoExecute();
    // Process builds the new text's strip rows.
    EXPECT_FALSE(window.Barvy.empty());
}

} // namespace
} // namespace quorvel
