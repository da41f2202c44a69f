/*
 * Drives the main window through a test driver and checks what the user would see and get: which
 * tokens are painted and in which colour, how a typed lag is parsed and then applied once or
 * refused with one message, how a format or direction change runs the analysis or colouring again,
 * and how shortcuts, focus order, context menus and layout behave. Most tests use the
 * MainWindowTest fixture. Its helpers forward to the driver, and its rangesOfFullRun analyses the
 * same text in a separate Analysis to give the ranges a lag should produce. Messages and errors
 * the window would show are gathered in recorded and compared as exact string lists. FirstRunTest
 * builds its own window instead of the fixture's.
 */
#include "analysis/direction.h"
#include "analysis/segmentation.h"
#include "info/info_window.h"
#include "view_model/input_formats.h"
#include "window/analysis_controller.h"
#include "window/background_painter.h"
#include "window/colour_key.h"
#include "window/main_window.h"
#include "window/shortcut_keeper.h"
#include "window/tests/shown_window.h"
#include "window/text_view.h"
#include "window/user_messages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace quorvel {
namespace {

// `words` distinct words of letters ("wa wb ..."), a paragraph break every ten.
QString distinctWords(int words)
{
    QString text;
    // The second letter comes from i / 26 and the third from i % 26, so word 0 is waa, word 1 wab
    // and word 27 wbb; the words stay letters and distinct for up to 676 of them.
    for (int i = 0; i < words; ++i) {
        // Before words 10, 20 and so on a newline takes the place of the space, so 25 words make
        // three paragraphs of 10, 10 and 5 words.
        if (i > 0)
            text += (i % 10 == 0) ? QStringLiteral("\n") : QStringLiteral(" ");
        text += QStringLiteral("w") + QChar(u'a' + i / 26) + QChar(u'a' + i % 26);
    }
    return text;
}

// Twelve words, some repeated, whose ranges differ from one lag to another.
const QString kRepeatingWords = QStringLiteral("a b a c d a b e f g a h");

// The helpers below forward to the driver so tests read as plain calls; the last two compare the
// window's ranges with a reference run.
class MainWindowTest : public ShownWindowTest
{
protected:
    void typeLag(const QString& text, bool enter) { driver.typeLag(text, enter); }
    QColor expectedColour(std::size_t i) const { return driver.expectedColour(i); }
    QColor paintedColour(std::size_t i) const { return driver.paintedColour(i); }
    bool everyTokenPaintedAsExpected() const { return driver.everyTokenPaintedAsExpected(); }

    // Equal only when every byte of the two structs matches, padding included, so the window's
    // ranges must agree exactly with the reference.
    bool sameRanges(const MetricRanges& a, const MetricRanges& b) const
    {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }

    // Builds the reference the window's ranges are compared with. The text goes through a fresh
    // TextView, so the analysed string has the same form as the window's, with CR LF paragraph
    // breaks. It is then analysed as standard text with the given lag, in an Analysis apart from
    // the window.
    MetricRanges rangesOfFullRun(const QString& text, int32_t lag) const
    {
        Analysis a;
        const std::u16string s = [&] {
            TextView view;
            view.setPlainText(text);
            return view.textString();
        }();
        a.analyse(s, InputFormat::StandardText, lag);
        return a.ranges();
    }
};

TEST_F(MainWindowTest, ProcessColoursEveryTokenOfAShortText)
{
    setText(QStringLiteral("The cat sat on the mat.\nA dog, a bird and the cat ran far away.\n"
                           "Then the mat was empty and the dog slept."));
    driver.process();
    // The punctuation makes no tokens: the 25 are the words of the three lines, 6, 10 and 9 of
    // them.
    ASSERT_EQ(driver.model().analysis().tokens().size(), 25u);
    EXPECT_TRUE(driver.model().wholeTextColoured());
    EXPECT_TRUE(everyTokenPaintedAsExpected());
    // Colouring must neither move the caret nor leave a selection behind.
    EXPECT_EQ(driver.text().textCursor().position(), 0);
    EXPECT_FALSE(driver.text().textCursor().hasSelection());
    EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST_F(MainWindowTest, ColouringStaysOutOfUndoAndModifiedState)
{
    setText(QStringLiteral("one two three two one four"));
    driver.text().document()->setModified(false);
    driver.text().moveCursor(QTextCursor::End);
    driver.text().insertPlainText(QStringLiteral(" five"));
    driver.text().document()->setModified(false);
    driver.process();
    // The modified flag cleared just before Process stays cleared, so the colouring did not count
    // as an edit.
    EXPECT_FALSE(driver.text().document()->isModified());
    // The single undo removes the typed " five", which shows that colouring added no undo step of
    // its own.
    driver.text().undo();
    EXPECT_EQ(driver.text().toPlainText(), QStringLiteral("one two three two one four"));
}

TEST_F(MainWindowTest, WholeTextColouredBelowTheLimitOnly)
{
    struct Case
    {
        int64_t length;
        bool whole;
    };
    // 99999 characters is just under the limit and is coloured whole. At 100000 only the part in
    // view is coloured, so the last token lacks its expected colour while token 0, at the top, has
    // its own.
    for (const Case c : {Case{99999, true}, Case{100000, false}}) {
        setText(textOfLength(c.length));
        ASSERT_EQ(driver.text().textLength(), c.length);
        driver.process();
        EXPECT_EQ(driver.model().wholeTextColoured(), c.whole) << c.length;
        const std::size_t last = driver.model().analysis().tokens().size() - 1;
        EXPECT_EQ(paintedColour(last) == expectedColour(last), c.whole) << c.length;
        EXPECT_EQ(paintedColour(0), expectedColour(0)) << "the first token is in view";
    }
}

// The pass after the view has moved colours the tokens wholly inside the
// part of the text in view, each in its colour, and no other; the selection
// stays where the user left it.
TEST_F(MainWindowTest, VisiblePassColoursTokensWhollyInsideTheRange)
{
    processText(longText()); // long: coloured only where it is in view
    ASSERT_FALSE(driver.model().wholeTextColoured());
    // A token counts as painted when its last character falls inside a painted span of its block;
    // for a token at 40 of length 3 in a block starting at 30, that is offset 12 in the block.
    const auto painted = [&](const TokenRecord& r) {
        const int lastChar = static_cast<int>(r.position + r.length) - 1;
        const QTextBlock block = driver.text().document()->findBlock(lastChar);
        const std::vector<PaintedSpan>& spans = PaintedSpansOf(block);
        const int offset = lastChar - block.position();
        return std::any_of(spans.begin(), spans.end(), [&](const PaintedSpan& span) {
            return span.start <= offset && offset < span.end();
        });
    };
    QScrollBar* bar = driver.text().verticalScrollBar();
    // Each view puts the scroll bar at a fraction of its maximum, so 0.5 of a maximum of 800 gives
    // 400; the top comes last, after the view has been away from it.
    const struct
    {
        const char* name;
        double place; // of the scroll bar's range
    } views[] = {{"middle", 0.5}, {"end", 1.0}, {"top", 0.0}};
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        // Backgrounds are cleared and a selection is made before each move, so only this pass can
        // paint, and any change to the selection would be its doing.
        clearBackgrounds(driver.text().document());
        driver.select(18, 19);
        bar->setValue(static_cast<int>(bar->maximum() * view.place));
        driver.settle();
        const VisibleRange range = driver.model().visibleRange();
        // The model's range must match what the driver measures in view now, else the checks below
        // would test the wrong span.
        ASSERT_EQ(range, driver.visibleNow());
        int inside = 0, wrongPaint = 0, wrongColour = 0;
        for (std::size_t i = 0; i < driver.analysis().tokens().size(); ++i) {
            const TokenRecord& r = driver.analysis().tokens().record(i);
            // A token ending exactly at range.last counts as outside, as does one starting before
            // range.first; such tokens must stay unpainted.
            const bool whollyInside = static_cast<int>(r.position) >= range.first &&
                                      static_cast<int>(r.position + r.length) < range.last;
            inside += whollyInside;
            wrongPaint += painted(r) != whollyInside;
            wrongColour += whollyInside && paintedColour(i) != expectedColour(i);
        }
        // More than 20 tokens inside keeps the check from passing on an empty or tiny range.
        EXPECT_GT(inside, 20);
        EXPECT_EQ(wrongPaint, 0) << "painted: the tokens wholly inside " << range.first << ".."
                                 << range.last;
        EXPECT_EQ(wrongColour, 0);
        EXPECT_EQ(driver.selectionStart(), 18) << "the selection is untouched";
        EXPECT_EQ(driver.selectionEnd(), 19);
    }
}

TEST_F(MainWindowTest, TextStringHasCrLfBreaksAndKeepsEveryCharacter)
{
    // The 12 characters are a, the no-break space, b, CR, LF, CR, LF, c, tab, d, CR, LF: each
    // paragraph break, the last one included, counts as two.
    setText(QStringLiteral("a\u00A0b\n\nc\td\n"));
    EXPECT_EQ(driver.text().textString(), u"a\u00A0b\r\n\r\nc\td\r\n");
    EXPECT_EQ(driver.text().textLength(), 12);
    // A line break inside a paragraph is one character, not a paragraph break.
    driver.text().clear();
    driver.text().insertPlainText(QStringLiteral("x"));
    // Shift+Return makes a line break inside the paragraph, kept as the single character U+2028,
    // so x, break, y is 3 long.
    QTest::keyClick(&driver.text(), Qt::Key_Return, Qt::ShiftModifier);
    driver.text().insertPlainText(QStringLiteral("y"));
    EXPECT_EQ(driver.text().textString(), u"x\u2028y");
    EXPECT_EQ(driver.text().textLength(), 3);
    // An empty text gives an empty string, with no break of its own.
    setText(QString());
    EXPECT_EQ(driver.text().textString(), u"");
    EXPECT_EQ(driver.text().textLength(), 0);
}

// Process on an unchanged text reuses the string the last one built; every
// kind of change gives a fresh one that holds the new text.
TEST_F(MainWindowTest, TextStringIsSharedUntilTheTextChanges)
{
    setText(QStringLiteral("one two one"));
    driver.process();
    const std::shared_ptr<const std::u16string> first = driver.text().sharedText();
    // A second Process with no edit between must hand back the very same pointer, not an equal
    // string.
    driver.process();
    EXPECT_EQ(driver.text().sharedText(), first) << "the same string, not a copy";

    struct Change
    {
        const char* name;
        std::function<void()> make;
        std::u16string text;
    };
    TextView* view = &driver.text();
    // The changes run in order on one text, each starting from the text the previous one left. The
    // caret is moved to the end first, so x is appended, Backspace removes it, undo brings it back
    // and Return adds a paragraph break as CR LF.
    const Change changes[] = {
        {"typed", [&] { QTest::keyClicks(view, QStringLiteral("x")); }, u"one two onex"},
        {"deleted", [&] { QTest::keyClick(view, Qt::Key_Backspace); }, u"one two one"},
        {"undone", [&] { view->undo(); }, u"one two onex"},
        {"new paragraph", [&] { QTest::keyClick(view, Qt::Key_Return); }, u"one two onex\r\n"},
        {"replaced", [&] { view->setPlainText(QStringLiteral("a\nb")); }, u"a\r\nb"},
    };
    view->moveCursor(QTextCursor::End);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // A copy of the held string is taken first, so the check after the change can tell whether
        // the shared string itself was altered.
        const std::shared_ptr<const std::u16string> held = view->sharedText();
        const std::u16string heldText = *held;
        c.make();
        EXPECT_EQ(*view->sharedText(), c.text);
        EXPECT_EQ(*held, heldText) << "a string held is never changed in place";
    }
    // A held string outlives the change.
    EXPECT_EQ(*first, u"one two one");
}

TEST_F(MainWindowTest, TypedLagSizesWithTwentyFiveTokens)
{
    // distinctWords(25) gives 25 tokens in three paragraphs, so the lags that fit run from 1 to
    // 24.
    const QString text = distinctWords(25);
    setText(text);
    driver.process();
    ASSERT_EQ(driver.model().analysis().tokens().size(), 25u);
    struct Case
    {
        const char* lag;
        std::optional<int32_t> appliedAs; // nullopt: the message
        const char* message = "Lag size should be larger than zero.";
    };
    // A lag must be above zero and below the token count. 25 gets its own message, and every other
    // refused entry expects the Case's default, larger-than-zero message, even for letters, a
    // trailing space or a value past 32 bits. A leading space is accepted, and $A leaves the
    // ranges of the lag 10 set before each case, with no message.
    const Case cases[] = {
        {"24", 24},
        {" 24", 24},
        {"$A", 10},
        {"25", std::nullopt, "Lag size should be smaller than the number of tokens (25)."},
        {"0", std::nullopt},
        {"-3", std::nullopt},
        {"24 ", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"0xFFFFFFFF", std::nullopt},
    };
    for (const Case& c : cases) {
        // Each case starts from ranges of lag 10 and an empty message list, so an applied case
        // shows in its ranges and a refused one in its single message.
        driver.lagEdit().setText(QStringLiteral("10"));
        driver.process();
        recorded.messages.clear();
        typeLag(QString::fromLatin1(c.lag), true);
        SCOPED_TRACE(c.lag);
        if (c.appliedAs) {
            EXPECT_TRUE(recorded.messages.isEmpty());
            EXPECT_TRUE(sameRanges(driver.model().analysis().ranges(),
                                   rangesOfFullRun(text, *c.appliedAs)));
        } else {
            EXPECT_EQ(recorded.messages, QStringList{QString::fromLatin1(c.message)});
        }
    }
    EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST_F(MainWindowTest, WithOneTokenNoLagPasses)
{
    setText(QStringLiteral("alone"));
    driver.lagEdit().setText(QStringLiteral("1"));
    driver.process();
    // With one token no lag fits, since it must be above zero and below 1; Process reports this as
    // an error and still keeps the token.
    EXPECT_EQ(recorded.errors, QStringList{QStringLiteral(
                                   "Lag size should be smaller than the number of tokens (1).")});
    ASSERT_EQ(driver.model().analysis().tokens().size(), 1u) << "the token is kept";
    // Each typed lag, too small or too large, gives exactly one message.
    for (const char* lag : {"1", "0", "2"}) {
        recorded.messages.clear();
        typeLag(QString::fromLatin1(lag), true);
        EXPECT_EQ(recorded.messages.size(), 1) << lag;
    }
}

// After the lag is applied or refused, the edit is left with another lag in
// it that no key typed: a second application would show that lag's ranges.
TEST_F(MainWindowTest, EnteredLagIsAppliedOnceAndLeavingTheEditDoesNotRepeatIt)
{
    struct Case
    {
        const char* lag;
        int messages;
        int32_t appliedLag; // the lag of the ranges afterwards
    };
    const QString text = kRepeatingWords;
    // Lag 5 must differ from both 2 and 3, else a second, unwanted application of the 5 left in
    // the edit could pass unseen.
    ASSERT_FALSE(sameRanges(rangesOfFullRun(text, 5), rangesOfFullRun(text, 2)));
    ASSERT_FALSE(sameRanges(rangesOfFullRun(text, 5), rangesOfFullRun(text, 3)));
    // Lag 2 is processed first. 0, abc and 12 (the token count) are refused with one message and
    // leave the lag-2 ranges, while 3 is applied.
    for (const Case c : {Case{"0", 1, 2}, Case{"3", 0, 3}, Case{"abc", 1, 2}, Case{"12", 1, 2}}) {
        setText(text);
        driver.lagEdit().setText(QStringLiteral("2"));
        driver.process();
        recorded.messages.clear();
        typeLag(QString::fromLatin1(c.lag), true);
        EXPECT_EQ(recorded.messages.size(), c.messages) << c.lag;
        EXPECT_FALSE(driver.model().lagEdited()) << c.lag;
        EXPECT_TRUE(
            sameRanges(driver.model().analysis().ranges(), rangesOfFullRun(text, c.appliedLag)))
            << c.lag;
        driver.lagEdit().setText(QStringLiteral("5")); // applied only by applying again
        // Leaving the edit with no key typed since must neither apply the 5 nor show another
        // message.
        driver.leaveLagEdit();
        EXPECT_EQ(recorded.messages.size(), c.messages) << c.lag << ": one message per action";
        EXPECT_TRUE(
            sameRanges(driver.model().analysis().ranges(), rangesOfFullRun(text, c.appliedLag)))
            << c.lag << ": applied once";
    }
}

TEST_F(MainWindowTest, LagTypedAndLeftIsAppliedOnce)
{
    const QString text = kRepeatingWords;
    // 3 must give ranges other than those of 10, the lag a fresh window starts with, and of 5, the
    // lag set afterwards without a key.
    ASSERT_FALSE(sameRanges(rangesOfFullRun(text, 3), rangesOfFullRun(text, 10)));
    ASSERT_FALSE(sameRanges(rangesOfFullRun(text, 3), rangesOfFullRun(text, 5)));
    setText(text);
    driver.process();
    // false types the lag without Enter, so it is leaving the edit that applies it.
    typeLag(QStringLiteral("3"), false);
    driver.leaveLagEdit();
    EXPECT_TRUE(sameRanges(driver.model().analysis().ranges(), rangesOfFullRun(text, 3)));
    // The edited flag is cleared once the lag is applied.
    EXPECT_FALSE(driver.model().lagEdited());
    driver.lagEdit().setText(QStringLiteral("5"));
    driver.leaveLagEdit(); // nothing typed since
    EXPECT_TRUE(sameRanges(driver.model().analysis().ranges(), rangesOfFullRun(text, 3)));
    EXPECT_TRUE(recorded.messages.isEmpty());
}

TEST_F(MainWindowTest, RealKeysInTheLagEditReachTheHandlers)
{
    const QString text = kRepeatingWords;
    ASSERT_FALSE(sameRanges(rangesOfFullRun(text, 4), rangesOfFullRun(text, 10)));
    ASSERT_FALSE(sameRanges(rangesOfFullRun(text, 4), rangesOfFullRun(text, 6)));
    ASSERT_FALSE(sameRanges(rangesOfFullRun(text, 5), rangesOfFullRun(text, 4)));
    setText(text);
    driver.process();
    // Real focus changes and key events need the window to be active.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    driver.lagEdit().setFocus();
    driver.lagEdit().selectAll();
    // keyClicks goes through the edit's own key handling, so the model must see the lag as edited
    // before Enter is pressed.
    QTest::keyClicks(&driver.lagEdit(), QStringLiteral("4"));
    EXPECT_TRUE(driver.model().lagEdited());
    QTest::keyClick(&driver.lagEdit(), Qt::Key_Return);
    EXPECT_TRUE(sameRanges(driver.model().analysis().ranges(), rangesOfFullRun(text, 4)));
    driver.lagEdit().setText(QStringLiteral("6")); // no key: applied only by applying again
    driver.text().setFocus(); // leaving the edit after Enter computes nothing again
    EXPECT_TRUE(sameRanges(driver.model().analysis().ranges(), rangesOfFullRun(text, 4)));
    EXPECT_TRUE(recorded.messages.isEmpty());

    // Typed and left for another control: applied.
    driver.lagEdit().setFocus();
    driver.lagEdit().selectAll();
    QTest::keyClicks(&driver.lagEdit(), QStringLiteral("5"));
    // Focus moving to the text counts as leaving the edit and applies the typed 5.
    driver.text().setFocus();
    EXPECT_TRUE(sameRanges(driver.model().analysis().ranges(), rangesOfFullRun(text, 5)));
}

TEST_F(MainWindowTest, MessageBoxTakingTheFocusIsNotLeavingTheEdit)
{
    setText(distinctWords(12));
    driver.process();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    driver.lagEdit().setFocus();
    // The box takes the focus while it is shown, as a real one does.
    recorded.whenShown = [this] {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(&driver.lagEdit(), &out);
    };
    driver.lagEdit().selectAll();
    QTest::keyClicks(&driver.lagEdit(), QStringLiteral("0"));
    // Enter refuses 0 and shows the message; the focus-out sent while it shows must not count as
    // leaving the edit, or a second message would follow.
    QTest::keyClick(&driver.lagEdit(), Qt::Key_Return);
    EXPECT_EQ(recorded.messages,
              QStringList{QStringLiteral("Lag size should be larger than zero.")});

    // Nor is a focus change to another window; a tab to the next control is.
    struct Case
    {
        Qt::FocusReason reason;
        bool leaves;
    };
    // Only reasons that move the focus within the window (Tab, a mouse click or another cause)
    // count as leaving; a window or popup taking the focus does not.
    for (const Case c : {Case{Qt::ActiveWindowFocusReason, false},
                         Case{Qt::PopupFocusReason, false}, Case{Qt::TabFocusReason, true},
                         Case{Qt::MouseFocusReason, true}, Case{Qt::OtherFocusReason, true}})
        EXPECT_EQ(AnalysisController::LeavesTheEdit(c.reason), c.leaves) << c.reason;
}

TEST_F(MainWindowTest, FindEnabledWheneverThereIsText)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    driver.text().setFocus();
    // Find is enabled exactly when the text view holds text, whatever control has the focus and
    // whatever the lag edit holds.
    EXPECT_FALSE(driver.action("findAction").isEnabled()) << "the view is empty";
    setText(QStringLiteral("some text"));
    EXPECT_TRUE(driver.action("findAction").isEnabled());
    // Wherever the focus goes, also to a control that holds no text.
    for (QWidget* focus :
         std::initializer_list<QWidget*>{&driver.formatList(), &driver.forwardsBox(),
                                         &driver.colourScaleList(), &driver.lagEdit()}) {
        focus->setFocus();
        EXPECT_TRUE(driver.action("findAction").isEnabled()) << focus->metaObject()->className();
    }
    driver.lagEdit().clear();
    EXPECT_TRUE(driver.action("findAction").isEnabled()) << "the text is what Find searches";
    driver.text().clear();
    EXPECT_FALSE(driver.action("findAction").isEnabled()) << "the view is empty again";
}

TEST_F(MainWindowTest, LagTypedBeforeTheFirstProcessWaitsForIt)
{
    const QString text = distinctWords(12);
    setText(text);
    // Before the first Process there are no tokens to check the lag against, so it stays marked as
    // edited with no message, and the Process that follows applies it.
    typeLag(QStringLiteral("3"), true);
    EXPECT_TRUE(recorded.messages.isEmpty());
    EXPECT_TRUE(driver.model().lagEdited());
    EXPECT_TRUE(driver.model().analysis().tokens().empty());
    driver.leaveLagEdit(); // no tokens: nothing happens
    EXPECT_TRUE(driver.model().lagEdited());
    driver.process();
    EXPECT_TRUE(sameRanges(driver.model().analysis().ranges(), rangesOfFullRun(text, 3)));
}

TEST_F(MainWindowTest, DirectionChangeRepaints)
{
    // Forwards starts ticked, so clicking Backwards shows both directions; clicking Forwards then
    // unticks it, leaving Backwards alone.
    setText(QStringLiteral("a b a c d a b e f g a h"));
    driver.process();
    driver.click(driver.backwardsBox());
    ASSERT_TRUE(driver.backwardsBox().isChecked());
    EXPECT_TRUE(everyTokenPaintedAsExpected());
    driver.click(driver.forwardsBox());
    ASSERT_FALSE(driver.forwardsBox().isChecked());
    EXPECT_TRUE(everyTokenPaintedAsExpected());

    // Neither box ticked: everything white.
    driver.click(driver.backwardsBox());
    for (std::size_t i = 0; i < driver.model().analysis().tokens().size(); ++i)
        EXPECT_EQ(paintedColour(i), QColor(Qt::white)) << i;
}

TEST_F(MainWindowTest, ColorAllOnALongText)
{
    // 150000 characters is above the whole-text limit, so after Process the last token is out of
    // view and not yet in its colour.
    setText(textOfLength(150000));
    driver.process();
    const std::size_t last = driver.model().analysis().tokens().size() - 1;
    ASSERT_FALSE(driver.model().wholeTextColoured());
    ASSERT_NE(paintedColour(last), expectedColour(last));
    // A selection made without scrolling must survive Color All.
    driver.text().selectWithoutScrolling(7, 12);
    driver.colourAll();
    EXPECT_TRUE(driver.model().wholeTextColoured());
    EXPECT_TRUE(everyTokenPaintedAsExpected());
    EXPECT_EQ(driver.text().textCursor().selectionStart(), 7) << "the user's selection stays";
    EXPECT_EQ(driver.text().textCursor().selectionEnd(), 12);
    // Again: nothing to do, and it stays done.
    driver.text().selectWithoutScrolling(3, 4);
    driver.colourAll();
    EXPECT_TRUE(driver.model().wholeTextColoured());
    EXPECT_EQ(driver.text().textCursor().selectionStart(), 3);
}

// Qt leaves the key out beside Copy in the text's and the lag edit's context
// menus, since the window's Ctrl+C shortcut shares it; the window puts it in.
TEST_F(MainWindowTest, ContextMenusNameCtrlCBesideCopy)
{
    setText(QStringLiteral("some text"));
    driver.text().selectAll();
    driver.lagEdit().selectAll();
    // createStandardContextMenu hands the menus to the caller, so the unique_ptrs delete them when
    // the test ends.
    const std::unique_ptr<QMenu> menus[] = {
        std::unique_ptr<QMenu>(driver.text().createStandardContextMenu()),
        std::unique_ptr<QMenu>(driver.lagEdit().createStandardContextMenu())};
    for (const std::unique_ptr<QMenu>& menu : menus) {
        const auto actions = menu->actions();
        // The Copy entry is found in each menu. ShowCopyKey, given the Color All shortcut, must
        // leave its text ending in a tab and Ctrl+C.
        const auto copy = std::find_if(actions.begin(), actions.end(), IsCopyAction);
        ASSERT_NE(copy, actions.end());
        EXPECT_FALSE((*copy)->text().contains(u'\t')) << "Qt leaves the key out";
        ShowCopyKey(menu.get(), driver.action("colourAllAction").shortcut());
        EXPECT_TRUE((*copy)->text().endsWith(QStringLiteral("\tCtrl+C")))
            << (*copy)->text().toStdString();
    }
}

// Ctrl+C copies what is selected in the control with the focus, and runs
// Color All when nothing is selected there.
TEST_F(MainWindowTest, ControlCCopiesASelectionAndOtherwiseRunsColorAll)
{
    // 120000 characters keeps the text from being coloured whole, so a Ctrl+C that runs Color All
    // shows up in wholeTextColoured.
    setText(textOfLength(120000));
    driver.process();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QString text = driver.text().toPlainText();
    struct Case
    {
        const char* name;
        QWidget* control;
        std::function<void()> select;
        QString copied; // empty: nothing copied, Color All runs
    };
    // An empty copied value means the case expects the clipboard left as before and Color All to
    // run; a selection from 3 to 3 or a deselect both count as nothing selected.
    const Case cases[] = {
        {"SelectionInTheText", &driver.text(), [&] { driver.text().selectWithoutScrolling(6, 11); },
         text.mid(6, 5)},
        {"SelectionInTheLagEdit", &driver.lagEdit(),
         [&] {
             driver.lagEdit().setText(QStringLiteral("25"));
             driver.lagEdit().setSelection(0, 1);
         },
         QStringLiteral("2")},
        {"NothingSelectedInTheText", &driver.text(),
         [&] { driver.text().selectWithoutScrolling(3, 3); }, QString()},
        {"NothingSelectedInTheLagEdit", &driver.lagEdit(), [&] { driver.lagEdit().deselect(); },
         QString()},
    };
    for (const Case& c : cases) {
        // Process runs again before each case, so wholeTextColoured starts false even after a case
        // that ran Color All.
        driver.process();
        ASSERT_FALSE(driver.model().wholeTextColoured()) << c.name;
        // The clipboard is seeded with a known value, so a copy that did not happen can be seen.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        c.control->setFocus();
        c.select();
        QTest::keyClick(c.control, Qt::Key_C, Qt::ControlModifier);
        const bool copies = !c.copied.isEmpty();
        EXPECT_EQ(QApplication::clipboard()->text(), copies ? c.copied : QStringLiteral("before"))
            << c.name;
        EXPECT_EQ(driver.model().wholeTextColoured(), !copies) << c.name;
        if (!copies) {
            // When Color All ran, the last token, out of view, must now have its expected colour.
            const std::size_t last = driver.model().analysis().tokens().size() - 1;
            EXPECT_EQ(paintedColour(last), expectedColour(last)) << c.name;
        }
    }
}

// A paragraph in a right-to-left script starts at the right edge; the
// others at the left, and a text without one keeps its lines aligned left.
TEST_F(MainWindowTest, RightToLeftParagraphsStartAtTheRight)
{
    const QString english = QStringLiteral("In the beginning God created the heaven.");
    const QString arabic = QStringLiteral("\u0628\u0633\u0645 \u0627\u0644\u0644\u0647");
    const QString hebrew = QStringLiteral("\u05D1\u05E8\u05D0\u05E9\u05D9\u05EA");
    // The x of the caret's centre at a paragraph's start tells on which side the paragraph starts.
    const auto caretX = [&](int position) {
        QTextCursor c(driver.text().document());
        c.setPosition(position);
        return driver.text().cursorRect(c).center().x();
    };
    const int width = driver.text().viewport()->width();
    setText(english + u'\n' + english);
    QApplication::processEvents();
    // With only left-to-right text, the document's default alignment stays left.
    EXPECT_EQ(driver.text().document()->defaultTextOption().alignment(), Qt::AlignLeft);
    setText(english + u'\n' + arabic + u'\n' + hebrew + u'\n' + english);
    QApplication::processEvents();
    const QTextDocument* doc = driver.text().document();
    // Blocks 1 and 2 hold the right-to-left scripts and must start in the right quarter of the
    // viewport, blocks 0 and 3 in the left quarter; for a width of 800 that is past 600 and before
    // 200.
    for (int block = 0; block < 4; ++block) {
        const int start = doc->findBlockByNumber(block).position();
        const bool rightToLeft = block == 1 || block == 2;
        if (rightToLeft) {
            EXPECT_GT(caretX(start), width * 3 / 4) << "paragraph " << block;
        } else {
            EXPECT_LT(caretX(start), width / 4) << "paragraph " << block;
        }
    }
    // Typed into a left-to-right text, a right-to-left paragraph goes right too.
    setText(english);
    // The paragraph is added through a cursor rather than setText, so the direction must be picked
    // up for text added after layout.
    QTextCursor end(driver.text().document());
    end.movePosition(QTextCursor::End);
    end.insertText(u'\n' + hebrew);
    QApplication::processEvents();
    EXPECT_GT(caretX(driver.text().document()->lastBlock().position()), width * 3 / 4);
}

TEST_F(MainWindowTest, LagEditTakesDigitsOnly)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct Case
    {
        const char* typed;
        const char* shown;
    };
    // Only digits stay, in the order typed, up to ten of them: 1a2-b 3 shows 123, 0x1F shows 01,
    // $A shows nothing and a 12-digit number keeps its first 10.
    for (const Case c : {Case{"25", "25"}, Case{"1a2-b 3", "123"}, Case{"$A", ""}, Case{"-7", "7"},
                         Case{"0x1F", "01"}, Case{"123456789012", "1234567890"}}) {
        // Clearing first keeps each case's digits from adding to those of the case before.
        driver.lagEdit().clear();
        driver.lagEdit().setFocus();
        QTest::keyClicks(&driver.lagEdit(), QString::fromLatin1(c.typed));
        EXPECT_EQ(driver.lagEdit().text(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

// A format chosen after Process analyses the text again in that format, as a
// lag or direction change does; before the first Process it only waits for
// it. A cancelled run leaves the list on the format of the analysis shown.
TEST_F(MainWindowTest, ChoosingAFormatProcessesTheTextAgain)
{
    const QString text = QStringLiteral("one\ttwo three\tone two\tfour five\tsix");
    // Counts the tokens of the text in a format with an Analysis of its own; the text has no line
    // breaks, so a plain UTF-16 copy has the same form the window analyses.
    const auto tokensIn = [&](InputFormat format) {
        Analysis independent;
        const std::u16string s(reinterpret_cast<const char16_t*>(text.utf16()),
                               static_cast<std::size_t>(text.size()));
        independent.analyse(s, format, 2);
        return independent.tokens().size();
    };
    // The two formats must give different counts, or the checks below could not tell which format
    // was used.
    ASSERT_NE(tokensIn(InputFormat::StandardText), tokensIn(InputFormat::TabDelimited));
    setText(text);
    driver.lagEdit().setText(QStringLiteral("2"));
    // Before any Process a chosen format only waits: nothing is analysed and there are no tokens.
    driver.formatList().setCurrentIndex(InputFormatIndex(InputFormat::TabDelimited));
    EXPECT_FALSE(driver.model().analysedFormat()) << "nothing processed yet";
    EXPECT_EQ(driver.model().analysis().tokens().size(), 0u);

    driver.formatList().setCurrentIndex(InputFormatIndex(InputFormat::StandardText));
    driver.process();
    ASSERT_EQ(driver.model().analysis().tokens().size(), tokensIn(InputFormat::StandardText));
    // After a Process, choosing a format runs the analysis again at once and colours its result.
    driver.formatList().setCurrentIndex(InputFormatIndex(InputFormat::TabDelimited));
    EXPECT_EQ(driver.model().analysedFormat(), InputFormat::TabDelimited);
    EXPECT_EQ(driver.model().analysis().tokens().size(), tokensIn(InputFormat::TabDelimited));
    EXPECT_TRUE(everyTokenPaintedAsExpected()) << "coloured in the new format";

    // A run long enough for its progress dialog, cancelled there: the text
    // now in view with a lag that takes long.
    setText(endlessText());
    driver.lagEdit().setText(QString::number(kEndlessLag));
    // The watcher acts on the progress dialog as soon as it appears, and pressed records that it
    // did, which cancels the run.
    ProgressWatcher watcher(ProgressWatcher::AtOnce);
    driver.chooseFormat(InputFormat::StandardText);
    ASSERT_TRUE(watcher.pressed) << "the dialog appeared";
    // The list goes back to the tab-delimited entry, and formatAction4 must be checked to match
    // the list's item 4, "Words delimited by tabs".
    EXPECT_EQ(driver.formatList().currentIndex(), InputFormatIndex(InputFormat::TabDelimited))
        << "cancelled: the list shows the format analysed";
    EXPECT_TRUE(driver.action("formatAction4").isChecked()) << "and so does the menu";
    // The tokens are still those of the earlier text read tab-delimited: the cancelled run
    // replaced nothing.
    EXPECT_EQ(driver.model().analysis().tokens().size(), tokensIn(InputFormat::TabDelimited));
    EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST_F(MainWindowTest, ProcessWithBadLagShowsTheErrorAndStops)
{
    struct Case
    {
        const char* lag;
        const char* error;
    };
    // Each lag is refused: abc does not parse, 0 and -7 are not above zero, and 5 and the largest
    // 32-bit value are not below the 5 tokens of the longer text.
    const Case cases[] = {
        {"abc", "'abc' is not a valid integer value."},
        {"0", "Lag size should be larger than zero."},
        {"-7", "Lag size should be larger than zero."},
        {"5", "Lag size should be smaller than the number of tokens (5)."},
        {"2147483647", "Lag size should be smaller than the number of tokens (5)."},
    };
    for (const Case& c : cases) {
        setText(QStringLiteral("one two one three"));
        driver.lagEdit().setText(QStringLiteral("2"));
        // A good run on four words first, so there are colours, a key and a readout that the
        // failed run must leave alone.
        driver.process();
        const QColor before = paintedColour(1);
        ASSERT_TRUE(driver.model().wholeTextColoured()) << c.lag << ": a short text";
        recorded.errors.clear();
        driver.lagEdit().setText(QString::fromLatin1(c.lag));
        driver.text().moveCursor(QTextCursor::End);
        // Adding " four" makes five tokens, so the failed Process has new tokens to keep.
        driver.text().insertPlainText(QStringLiteral(" four"));
        driver.process();
        EXPECT_EQ(recorded.errors, QStringList{QString::fromLatin1(c.error)}) << c.lag;
        EXPECT_EQ(driver.model().analysis().tokens().size(), 5u)
            << c.lag << ": the new tokens are kept";
        // Token 2, the second "one", has a metric of 0.0, since the lag was refused and no metric
        // was computed for the new tokens.
        EXPECT_EQ(driver.model().analysis().tokens().record(2).metric, 0.0) << c.lag;
        EXPECT_TRUE(driver.model().wholeTextColoured()) << c.lag << ": colouring did not run";
        EXPECT_EQ(paintedColour(1), before) << c.lag << ": the old colours stay";
        EXPECT_TRUE(driver.colourKey().labels().isEmpty()) << c.lag << ": no metric to label";
        EXPECT_TRUE(driver.readout().text().isEmpty()) << c.lag;
    }
}

// At the size of a first run, every control and the status bar's readout
// show their text whole, with both directions and a long token.
TEST(FirstRunTest, NothingIsCutOff)
{
    // A window of its own, not the fixture's, shown at the size it opens with.
    MainWindow window;
    const WindowDriver driver(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Forwards is ticked by default, so ticking Backwards gives both directions; the 18-letter
    // name gives a long token.
    driver.backwardsBox().setChecked(true);
    driver.text().setPlainText(
        QStringLiteral("Mahershalalhashbaz stood by the river; the river stood by "
                       "Mahershalalhashbaz.\n")
            .repeated(40));
    driver.lagEdit().setText(QStringLiteral("5"));
    driver.process();
    // An empty selection at 1 puts the caret inside token 0, whose details the readout then shows.
    driver.text().selectWithoutScrolling(1, 1);
    QApplication::processEvents();
    const QString readout = driver.readout().text();
    ASSERT_TRUE(readout.startsWith(QStringLiteral("Token 0 \u201cmahershalalhashbaz\u201d")))
        << readout.toStdString();
    // The readout's text is wrapped at the label's width in a rect 10000 pixels high, so needed is
    // the size the whole text takes; it must fit the label's height and width.
    const QRect needed = driver.readout().fontMetrics().boundingRect(
        QRect(0, 0, driver.readout().width(), 10000), Qt::TextWordWrap, readout);
    EXPECT_LE(needed.height(), driver.readout().height()) << readout.toStdString();
    EXPECT_LE(needed.width(), driver.readout().width()) << readout.toStdString();
    for (QComboBox* list : {&driver.formatList(), &driver.colourScaleList()})
        for (int i = 0; i < list->count(); ++i) {
            // The closed list shows the chosen caption beside its arrow.
            const int textWidth = list->fontMetrics().horizontalAdvance(list->itemText(i));
            // Every caption, not just the chosen one, must leave at least 20 pixels for the arrow,
            // since any of them may be chosen.
            EXPECT_GE(list->width() - textWidth, 20) << list->itemText(i).toStdString();
        }
}

TEST_F(MainWindowTest, LayoutAndCommands)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quorvel (Lexamund)"));
    EXPECT_EQ(driver.action("processAction").shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(driver.action("colourAllAction").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(driver.action("infoAction").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    EXPECT_EQ(driver.action("openAction").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(driver.action("findAction").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(driver.action("printAction").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_TRUE(driver.forwardsBox().isChecked());
    EXPECT_FALSE(driver.backwardsBox().isChecked());
    // A fresh window gives the lag it starts with, 10.
    MainWindow fresh;
    EXPECT_EQ(WindowDriver(fresh).lagEdit().text(), QStringLiteral("10")) << "the default lag";
    ASSERT_EQ(driver.formatList().count(), 6);
    EXPECT_EQ(driver.formatList().currentText(), QStringLiteral("Standard text"));
    EXPECT_EQ(driver.formatList().itemText(4), QStringLiteral("Words delimited by tabs"));
    EXPECT_EQ(driver.formatList().itemText(5), QStringLiteral("Unicode words (all scripts)"));
    EXPECT_EQ(driver.formatList().toolTip(), QStringLiteral("Input files format"));
    // Every command on the tool bar has a key, and its button's tooltip names it.
    for (const char* name : {"openAction", "saveAsAction", "processAction", "colourAllAction",
                             "growthAction", "statisticsAction", "findAction", "infoAction"}) {
        SCOPED_TRACE(name);
        // Each tool-bar command must have a key, and its button's tooltip must hold "(" followed
        // by that key in the platform's own notation.
        const QAction& command = driver.action(name);
        ASSERT_FALSE(command.shortcut().isEmpty());
        const QToolButton* button = driver.buttonOf(name);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->toolTip().contains(
            QStringLiteral("(%1").arg(command.shortcut().toString(QKeySequence::NativeText))))
            << button->toolTip().toStdString();
    }
    EXPECT_EQ(driver.action("colourAllAction").toolTip(),
              QStringLiteral("Color All (Ctrl+C when no text is selected)"));
    EXPECT_EQ(driver.action("saveAsAction").shortcut(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    EXPECT_EQ(driver.stripPanel().width(), 49);
    // However narrow the window, the tool bar's captions are never cut.
    window.resize(300, 400);
    QApplication::processEvents();
    // At 300 by 400, each control must still be at least as wide as its minimum size hint, so no
    // caption is cut.
    for (QWidget* control :
         std::initializer_list<QWidget*>{&driver.forwardsBox(), &driver.backwardsBox(),
                                         &driver.lagEdit(), &driver.colourScaleList()})
        EXPECT_GE(control->width(), control->minimumSizeHint().width())
            << control->metaObject()->className();
}

// Tab walks the controls as they stand in the window; in the text Tab is a
// character and Ctrl+Tab moves on. The colour scale is chosen by keys too.
TEST_F(MainWindowTest, TheKeyboardReachesEveryControlInTheWindowsOrder)
{
    processText(distinctWords(30));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Focus starts on Forwards; each Tab must land on the next entry, and the list ends on
    // Forwards again, so the order wraps.
    driver.forwardsBox().setFocus(Qt::TabFocusReason);
    const std::vector<QWidget*> order = {&driver.backwardsBox(),    &driver.lagEdit(),
                                         &driver.formatList(),      &driver.text(),
                                         &driver.colourScaleList(), &driver.forwardsBox()};
    for (QWidget* next : order) {
        QWidget* from = QApplication::focusWidget();
        ASSERT_NE(from, nullptr);
        // In the text a plain Tab is typed as a character, so Ctrl+Tab is what moves on from it.
        QTest::keyClick(from, Qt::Key_Tab,
                        from == &driver.text() ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget(), next)
            << "after " << from->metaObject()->className() << ", "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "nothing");
    }
    // Back from the text to the format list, and a plain Tab typed in the text.
    driver.text().setFocus(Qt::TabFocusReason);
    // Ctrl+Shift+Backtab from the text goes back to the format list, the control before it.
    QTest::keyClick(&driver.text(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &driver.formatList());
    driver.text().setFocus(Qt::TabFocusReason);
    driver.text().moveCursor(QTextCursor::Start);
    // With the caret at the start, a plain Tab keeps the focus and puts a tab at the front of the
    // text.
    QTest::keyClick(&driver.text(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &driver.text());
    EXPECT_TRUE(driver.text().toPlainText().startsWith(u'\t'));

    driver.colourScaleList().setFocus(Qt::TabFocusReason);
    // Down on the focused colour scale list chooses a scale by key; the test expects BlueOrange.
    QTest::keyClick(&driver.colourScaleList(), Qt::Key_Down);
    EXPECT_EQ(driver.model().colourScale(), ColourScale::BlueOrange);
}

// Over a third of the letters in words that the format leaves out or cuts
// apart: Process says so and names the format that reads the text.
TEST_F(MainWindowTest, AFormatThatMissesMostOfTheTextSaysWhichFormatFits)
{
    // Twelve of the fifteen letters are ideographs, which the standard
    // format leaves out: 80 %.
    const QString chinese = QStringLiteral("\u6211\u4EEC\u5B66\u4E60\u8BED\u8A00\u6587\u5B57"
                                           "\u6C49\u8BED\u4E2D\u56FD a b c");
    // Lag 1 fits the three tokens, so the format notice is the only message.
    driver.lagEdit().setText(QStringLiteral("1"));
    processText(chinese);
    EXPECT_EQ(driver.model().analysis().tokens().size(), 3u) << "the Latin words alone";
    EXPECT_EQ(recorded.messages,
              QStringList(QStringLiteral(
                  "80% of the letters of this text are in words that the input format \"Standard "
                  "text\" leaves out or cuts apart. Choose \"Unicode words (all scripts)\" for "
                  "this text.")));
    recorded.messages.clear();
    // Choosing a format after a Process analyses again; the ideographs now add tokens beyond the
    // three Latin ones, and no notice comes.
    driver.formatList().setCurrentIndex(InputFormatIndex(InputFormat::UnicodeWords));
    EXPECT_GT(driver.model().analysis().tokens().size(), 4u) << "the ideographs are read";
    EXPECT_TRUE(recorded.messages.isEmpty()) << "the format fits";

    // Uthmani Arabic: the standard format cuts its words at the small high
    // marks; the Arabic format reads them.
    driver.formatList().setCurrentIndex(InputFormatIndex(InputFormat::StandardText));
    recorded.messages.clear();
    // Standard text was chosen again just above, so the notice for this text is about that format.
    processText(QStringLiteral("\u0645\u064E\u0670\u0644\u0650\u0643\u0650 "
                               "\u064A\u064E\u0648\u06E1\u0645\u0650 "
                               "\u0671\u0644\u062F\u0651\u0650\u064A\u0646\u0650"));
    // Only the end of the notice, naming the format to choose, is checked.
    ASSERT_EQ(recorded.messages.size(), 1);
    EXPECT_TRUE(recorded.messages.front().endsWith(
        QStringLiteral("Choose \"Arabic text, vocalisation insensitive\" for this text.")))
        << recorded.messages.front().toStdString();
}

TEST_F(MainWindowTest, ATextWithoutWordsInItsFormatSaysWhichFormatReadsIt)
{
    const QString hindi =
        QStringLiteral("\u092D\u093E\u0930\u0924 \u090F\u0915 \u0935\u093F\u0936\u093E\u0932 "
                       "\u0926\u0947\u0936 \u0939\u0948\u0964");
    // In standard text these words give no tokens at all, so the notice names the format in use
    // and the one to choose for such scripts.
    processText(hindi);
    EXPECT_FALSE(driver.model().hasTokens());
    EXPECT_EQ(recorded.messages,
              QStringList(QStringLiteral(
                  "No words were found in this text with the input format \"Standard text\". For "
                  "Chinese, Japanese, Thai, Hindi and other scripts choose \"Unicode words (all "
                  "scripts)\".")));

    // The format for every script reads it: five words, no notice.
    recorded.messages.clear();
    // Index 5 is "Unicode words (all scripts)".
    driver.formatList().setCurrentIndex(5);
    processText(hindi);
    EXPECT_EQ(driver.model().analysis().tokens().size(), 5u);
    EXPECT_TRUE(recorded.messages.isEmpty());

    // Numbers alone are no words in any format; the notice then names only
    // the format.
    processText(QStringLiteral("1914 - 1918"));
    // Numbers and a dash give no word even in the format for every script, so the notice names
    // only the format in use.
    EXPECT_EQ(recorded.messages,
              QStringList(QStringLiteral("No words were found in this text with the input format "
                                         "\"Unicode words (all scripts)\".")));

    // An empty or blank text is not worth a notice.
    recorded.messages.clear();
    processText(QString());
    // Neither the empty text nor one of blank characters alone gets a notice.
    processText(QStringLiteral(" \n\t \u3000\n"));
    EXPECT_TRUE(recorded.messages.isEmpty());
}

TEST_F(MainWindowTest, InfoShowsTheInfoWindow)
{
    // The info window starts hidden.
    EXPECT_FALSE(info.isVisible());
    driver.trigger("infoAction");
    EXPECT_TRUE(info.isVisible());

    // Info on a shown window, and after hiding it, keeps the text it shows.
    info.documentationClicked();
    // The info window is switched to its documentation, which must then stay shown through Info
    // being triggered again and the window being closed and shown once more.
    ASSERT_TRUE(info.documentation->isVisible());
    driver.trigger("infoAction");
    EXPECT_TRUE(info.isVisible());
    EXPECT_TRUE(info.documentation->isVisible());
    info.closeClicked();
    EXPECT_FALSE(info.isVisible());
    driver.trigger("infoAction");
    EXPECT_TRUE(info.documentation->isVisible());
    // The button's caption stays as documentationClicked left it.
    EXPECT_EQ(info.documentationButton->text(), QStringLiteral("Terms Of Use"));
}

} // namespace
} // namespace quorvel
