/*
 * Tests Find at two levels: FindText, a search over a QString from a start position within a
 * length under SearchTypes flags, and the Find dialog in a shown main window, run through the test
 * driver. FindTest wraps the driver so that each test can place the caret, search with a direction
 * and the whole-word and case options, and read the selection back. The window tests check where
 * the selection lands and that a miss changes nothing but the notice. They also check that a
 * distant match moves the view and brings the markers and colours with it, and that the dialog
 * keeps its text and options between uses.
 */
#include "view_model/growth_chart_data.h"
#include "view_model/strip_rows.h"
#include "window/find_dialog.h"
#include "window/main_window.h"
#include "window/orientation_strip.h"
#include "window/tests/shown_window.h"
#include "window/text_search.h"
#include "window/text_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

// 2^30, or 1073741824, reaches past the end of every test text, so those searches are bounded only
// by the text.
constexpr int64_t kWholeText = 1 << 30;

TEST(FindTextTest, DirectionCaseWholeWordAndScripts)
{
    struct Case
    {
        const char* name;
        QString text;
        QString needle;
        int start;
        int64_t length;
        SearchTypes types;
        int found;
    };
    // The cases show the order of the SearchTypes fields: whole word first, match case second,
    // backwards third.
    const SearchTypes plain{};
    const SearchTypes whole{true, false, false};
    const SearchTypes cased{false, true, false};
    const SearchTypes back{false, false, true};
    const SearchTypes wholeBack{true, false, true};
    // Forward, a match must start at or after start and end within start + length. With start 1,
    // length 4 ends at 5, so the match at 3–5 fits; with length 3 it ends at 4 and is refused.
    // Backward, the match found is the last one ending at or before start: start 4 rules out 3–5
    // and gives 0. A result of -1 means nothing was found.
    const Case cases[] = {
        {"ForwardFromStart", "ab ab ab", "ab", 0, kWholeText, plain, 0},
        {"ForwardSkipsBeforeStart", "ab ab ab", "ab", 1, kWholeText, plain, 3},
        {"ForwardWithinLength", "ab ab ab", "ab", 1, 4, plain, 3},
        {"ForwardMatchMustEndInsideLength", "ab ab ab", "ab", 1, 3, plain, -1},
        {"BackwardEndsByStart", "ab ab ab", "ab", 5, kWholeText, back, 3},
        {"BackwardNotAcrossStart", "ab ab ab", "ab", 4, kWholeText, back, 0},
        {"BackwardFromEnd", "ab ab ab", "ab", 8, kWholeText, back, 6},
        {"BackwardAtZero", "ab", "ab", 0, kWholeText, back, -1},
        {"IgnoreCaseLatin", "The THE the", "the", 1, kWholeText, plain, 4},
        {"MatchCase", "The THE the", "the", 0, kWholeText, cased, 8},
        {"IgnoreCaseGreek", "\u0393\u0386\u03A4\u0391 x", "\u03B3\u03AC\u03C4\u03B1", 0, kWholeText,
         plain, 0},
        {"IgnoreCaseCyrillic", "x \u041A\u041E\u0422", "\u043A\u043E\u0442", 0, kWholeText, plain,
         2},
        {"MatchCaseCyrillic", "\u041A\u041E\u0422 \u043A\u043E\u0442", "\u043A\u043E\u0442", 0,
         kWholeText, cased, 4},
        {"WholeWordLatin", "catalog cat", "cat", 0, kWholeText, whole, 8},
        {"WholeWordAfterPunctuation", "(cat)", "cat", 0, kWholeText, whole, 1},
        {"WholeWordNotBeforeDigit", "cat9 cat", "cat", 0, kWholeText, whole, 5},
        {"WholeWordGreek", "\u03B3\u03AC\u03C4\u03B1\u03BA\u03B9 \u03B3\u03AC\u03C4\u03B1",
         "\u03B3\u03AC\u03C4\u03B1", 0, kWholeText, whole, 7},
        {"WholeWordCyrillic", "\u043A\u043E\u0442\u044B \u043A\u043E\u0442", "\u043A\u043E\u0442",
         0, kWholeText, whole, 5},
        {"WholeWordArabicMarkJoins", "\u0643\u062A\u0628\u064E \u0643\u062A\u0628",
         "\u0643\u062A\u0628", 0, kWholeText, whole, 5},
        {"WholeWordBackward", "cat catalog", "cat", 11, kWholeText, wholeBack, 0},
        {"WholeWordBeforeSurrogateLetter", "a\U0001D400 a", "a", 0, kWholeText, whole, 4},
        {"EmptyNeedle", "abc", "", 0, kWholeText, plain, -1},
        {"StartPastTheEnd", "abc", "c", 9, kWholeText, plain, -1},
    };
    // The case name goes with each failure, so one loop reports each case on its own.
    for (const Case& c : cases)
        EXPECT_EQ(FindText(c.text, c.needle, c.start, c.length, c.types), c.found) << c.name;
}

// Thin wrappers over the driver, so the tests read as caret, find and selection steps.
class FindTest : public ShownWindowTest
{
protected:
    // By default the search goes down, ignores case and matches parts of words.
    void find(const QString& text, bool down = true, bool wholeWord = false, bool matchCase = false)
    {
        driver.find(text, down, wholeWord, matchCase);
    }

    int selectionStart() const { return driver.selectionStart(); }
    int selectionEnd() const { return driver.selectionEnd(); }
    void putCaret(int position) { driver.putCaret(position); }
};

TEST_F(FindTest, DownSkipsTheOccurrenceAtTheCaretAndUpStartsAtIt)
{
    processText(QStringLiteral("red fox red fox red")); // short: coloured whole
    ASSERT_TRUE(driver.model().wholeTextColoured());
    driver.trigger("findAction");
    // The caret sits at the start of the second "red". A down search skips the match at the caret
    // and lands on the one at 16.
    putCaret(8); // at the second "red"
    find(QStringLiteral("red"));
    EXPECT_EQ(selectionStart(), 16);
    EXPECT_EQ(selectionEnd(), 19);

    // An up search from 11 finds the match that ends at the caret, 8–11, which is the backward
    // rule of FindText.
    putCaret(11); // just after the second "red"
    find(QStringLiteral("red"), false);
    EXPECT_EQ(selectionStart(), 8);
    EXPECT_EQ(selectionEnd(), 11);
}

TEST_F(FindTest, RepeatedRequestsWalkTheOccurrencesWhenWhollyColoured)
{
    // "cat" in any case occurs at 0, 4, 8 and 16.
    processText(QStringLiteral("Cat cat CAT dog cat"));
    ASSERT_TRUE(driver.model().wholeTextColoured());
    putCaret(0);
    std::vector<int> starts;
    // From the caret at 0, the first search skips the match at the caret, which gives 4, 8 and 16.
    // The fourth search finds nothing and leaves the selection on 16.
    for (int i = 0; i < 4; ++i) {
        find(QStringLiteral("cat"));
        starts.push_back(selectionStart());
        EXPECT_EQ(selectionEnd() - selectionStart(), 3);
    }
    EXPECT_EQ(starts, (std::vector<int>{4, 8, 16, 16})) << "after the last, nothing more";
    EXPECT_TRUE(driver.findNotice().contains(QStringLiteral("Cannot find")));
    EXPECT_TRUE(driver.findNotice().contains(QStringLiteral("cat")));

    // The options are read afresh on every request.
    putCaret(0);
    // With match case on, "CAT" occurs only at 8.
    find(QStringLiteral("CAT"), true, false, true);
    EXPECT_EQ(selectionStart(), 8);
    putCaret(0);
    // With whole word on and case ignored, the match at the caret is skipped again, which gives 4.
    find(QStringLiteral("cat"), true, true, false);
    EXPECT_EQ(selectionStart(), 4);
    EXPECT_TRUE(driver.findNotice().isEmpty()) << "a found match clears the notice";
}

TEST_F(FindTest, NotFoundLeavesEverythingInPlace)
{
    processText(longText());
    QScrollBar* bar = driver.text().verticalScrollBar();
    // The view goes a third of the way down with the selection above it, so a miss can be shown to
    // leave the view, the markers and the scroll where they were.
    bar->setValue(bar->maximum() / 3);
    driver.settle();
    driver.select(100, 105); // out of view
    const VisibleRange range = driver.model().visibleRange();
    ASSERT_GT(range.first, 105);
    const int32_t first = driver.model().firstMarker(), second = driver.model().secondMarker();
    // A first marker above 0 shows the view is away from the top, so an unwanted jump back would
    // change it.
    ASSERT_GT(first, 0);
    const int scroll = bar->value();

    find(QStringLiteral("nowhere"));
    EXPECT_EQ(selectionStart(), 100);
    EXPECT_EQ(selectionEnd(), 105);
    EXPECT_EQ(driver.model().visibleRange(), range);
    EXPECT_EQ(driver.model().firstMarker(), first);
    EXPECT_EQ(driver.model().secondMarker(), second);
    EXPECT_EQ(driver.text().verticalScrollBar()->value(), scroll);
    EXPECT_EQ(driver.findNotice(), QStringLiteral("Cannot find \"nowhere\""));
    EXPECT_TRUE(recorded.errors.isEmpty());
}

// A match far from the view: at once the range is measured where the view
// went, the markers stand on it and what is in view around the match is
// coloured.
TEST_F(FindTest, MarkersAndColoursFollowTheViewAtTheMatch)
{
    processText(QStringLiteral("first words\n") + longText() +
                QStringLiteral("needle at the end\n"));
    // The text is long enough that only the part near the view is coloured, so a distant match
    // needs new colouring.
    ASSERT_FALSE(driver.model().wholeTextColoured());
    const int needle = static_cast<int>(driver.text().toPlainText().indexOf(u"needle"));
    const int height = driver.strip().height();
    const int64_t length = driver.text().textLength();
    struct Case
    {
        const char* name;
        int caret;
        QString word;
        bool down;
        int match;
    };
    // The first case searches down from 0 to the needle near the end. The second starts from the
    // end and searches up to "first" at 0.
    const Case cases[] = {
        {"AfterTheCaret", 0, QStringLiteral("needle"), true, needle},
        {"BeforeTheCaret", static_cast<int>(driver.text().endPosition()), QStringLiteral("first"),
         false, 0},
    };
    for (const Case& c : cases) {
        putCaret(c.caret);
        find(c.word, c.down);
        ASSERT_EQ(selectionStart(), c.match) << c.name;
        // visibleNow measures the view as it is; the model must already hold the same range, with
        // no further events processed.
        const VisibleRange inView = driver.visibleNow();
        EXPECT_EQ(driver.model().visibleRange(), inView) << c.name << ": measured at once";
        EXPECT_LE(inView.first, c.match) << c.name;
        EXPECT_GT(inView.last, c.match) << c.name;
        // MarkerRow maps a text position to a strip row from the strip's height and the text's
        // length; both markers must sit on the rows of the first and last positions in view.
        EXPECT_EQ(driver.model().firstMarker(), MarkerRow(height, inView.first, length)) << c.name;
        EXPECT_EQ(driver.model().secondMarker(), MarkerRow(height, inView.last, length)) << c.name;
        // The token that holds the match must already be painted in its expected colour.
        const std::size_t token = TokenAtPosition(driver.analysis().tokens().records(), c.match);
        EXPECT_EQ(driver.paintedColour(token), driver.expectedColour(token))
            << c.name << ": the match is coloured";
    }
}

TEST_F(FindTest, SearchRunsInTheViewWhicheverEditHasTheFocus)
{
    processText(QStringLiteral("one two three"));
    putCaret(0);
    // Focus is moved to the lag edit first; the search must still run in the text view, move the
    // focus there and leave the lag edit's text as it was.
    driver.lagEdit().setFocus();
    find(QStringLiteral("three"));
    EXPECT_EQ(selectionStart(), 8);
    EXPECT_EQ(window.focusWidget(), &driver.text());
    EXPECT_EQ(driver.lagEdit().text(), QStringLiteral("2")) << "the lag edit is untouched";
}

TEST_F(FindTest, DialogKeepsItsTextAndOptionsAcrossUses)
{
    setText(QStringLiteral("a text to search")); // Find needs one
    driver.trigger("findAction");
    // findAction shows the dialog with Down chosen and Find Next disabled while the find-what
    // field is empty.
    FindDialog& d = driver.findDialog();
    const auto& findNext = driver.findControl<QPushButton>("findNextButton");
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(driver.findControl<QRadioButton>("downButton").isChecked());
    EXPECT_FALSE(findNext.isEnabled()) << "nothing to find yet";
    driver.findControl<QLineEdit>("findWhatEdit").setText(QStringLiteral("word"));
    driver.findControl<QCheckBox>("matchCaseBox").setChecked(true);
    driver.findControl<QRadioButton>("upButton").setChecked(true);
    // Cancel only hides the dialog; the text typed and the options chosen survive until the next
    // findAction.
    QTest::mouseClick(&driver.findControl<QPushButton>("cancelButton"), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    driver.trigger("findAction");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.findText(), QStringLiteral("word"));
    EXPECT_TRUE(d.matchCase());
    EXPECT_FALSE(d.down());
    EXPECT_TRUE(findNext.isEnabled());
}

} // namespace
} // namespace quorvel
