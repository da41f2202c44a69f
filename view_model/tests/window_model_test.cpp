// The window's rules without widgets: what each event does to the visible
// range, the colouring and the strip's rows and markers, through a fake view
// and a fake strip.
#include "view_model/tests/fake_ports.h"
#include "view_model/window_model.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace quorvel {
namespace {

// 16 tokens in 74 characters, one line.
constexpr std::u16string_view kText =
    u"one two three two one four five two six one seven three eight two nine one";
constexpr int kStripRows = 20;
constexpr int32_t kViewSpan = 20;
// Where the view is after Process, and where it goes when the user moves it.
constexpr VisibleRange kTop{0, 20};
constexpr VisibleRange kMiddle{30, 50};

// The rows' fields, which the tests compare.
std::vector<std::tuple<Colour, double, int32_t>> fieldsOf(const std::vector<StripRow>& rows)
{
    std::vector<std::tuple<Colour, double, int32_t>> fields;
    for (const StripRow& row : rows)
        fields.emplace_back(row.colour, row.mean, row.position);
    return fields;
}

// The rows Process builds on a strip of `height` rows.
std::vector<std::tuple<Colour, double, int32_t>>
builtRows(const WindowModel& model, Direction direction, int height, int64_t textLength)
{
    return fieldsOf(BuildStripRows(model.analysis().tokens().records(), direction, height,
                                   textLength, model.colourScale()));
}

// A model with its fake view and strip.
struct Scene
{
    FakeTextView view;
    FakeStrip strip{kStripRows};
    WindowModel model{view, strip};

    std::span<const TokenRecord> tokens() const { return model.analysis().tokens().records(); }

    // Puts `text` into the view and runs Process on it.
    void process(std::u16string_view text = kText)
    {
        view.setText(text, kViewSpan);
        processText(text);
    }

    // Runs Process on `text`, the view's text, as words between spaces with
    // a lag of 2.
    void processText(std::u16string_view text)
    {
        EXPECT_EQ(model.process(text, InputFormat::SpaceDelimited, u"2").end, CommandEnd::Done);
    }

    // Process on the short text, its colouring of the whole text cancelled
    // after the one slice: the state of a long text, where only what is in
    // view gets coloured. The records of Process are forgotten.
    void processAndColourOnlyTheView()
    {
        view.cancelColouring = true;
        process();
        view.cancelColouring = false;
        EXPECT_FALSE(model.wholeTextColoured());
        view.forgetRecords();
        strip.draws = 0;
    }

    // The view shows `range`, and the model has measured it.
    void showAndMeasure(VisibleRange range)
    {
        view.shown = range;
        model.measureVisibleRange();
    }

    Colour expectedColour(const TokenRecord& r) const
    {
        const Direction direction = view.shownDirection;
        const ValueRange range = MetricRange(model.analysis().ranges(), direction);
        return ScaleColour(model.colourScale(), MetricValue(r, direction), range.minimum,
                           range.maximum);
    }

    // The tokens that start at or after the range's first position and end
    // before its last.
    std::vector<std::size_t> tokensInside(VisibleRange range) const
    {
        std::vector<std::size_t> inside;
        for (std::size_t i = 0; i < tokens().size(); ++i) {
            const TokenRecord& r = tokens()[i];
            if (static_cast<int32_t>(r.position) >= range.first &&
                static_cast<int32_t>(r.position + r.length) < range.last)
                inside.push_back(i);
        }
        return inside;
    }

    std::vector<std::size_t> allTokens() const { return tokensInside({0, view.textEnd + 1}); }

    // The tokens painted at all; each must carry its colour over its whole
    // span, which `wrongColours` counts otherwise.
    std::vector<std::size_t> paintedTokens(int* wrongColours = nullptr) const
    {
        std::vector<std::size_t> painted;
        int wrong = 0;
        for (std::size_t i = 0; i < tokens().size(); ++i) {
            const TokenRecord& r = tokens()[i];
            int inColour = 0;
            int unpainted = 0;
            for (uint32_t p = r.position; p < r.position + r.length; ++p) {
                const Colour c = view.colourAt[p];
                unpainted += c == FakeTextView::kUnpainted;
                inColour += c == expectedColour(r);
            }
            if (unpainted == static_cast<int>(r.length))
                continue;
            painted.push_back(i);
            wrong += static_cast<int>(r.length) - inColour;
        }
        if (wrongColours)
            *wrongColours = wrong;
        return painted;
    }

    void expectPainted(const std::vector<std::size_t>& expected, const std::string& name) const
    {
        int wrong = 0;
        EXPECT_EQ(paintedTokens(&wrong), expected) << name;
        if (!expected.empty()) {
            EXPECT_EQ(wrong, 0) << name << ": every painted token in its colour";
        }
    }

    int32_t markerRowOf(int32_t position) const
    {
        return MarkerRow(strip.height(), position, view.length);
    }

    // The markers stand on the rows of `range`, drawn black.
    void expectMarkersOn(VisibleRange range, const std::string& name) const
    {
        EXPECT_EQ(model.firstMarker(), markerRowOf(range.first)) << name;
        EXPECT_EQ(model.secondMarker(), markerRowOf(range.last)) << name;
        expectBlackMarkers(name);
    }

    void expectBlackMarkers(const std::string& name) const
    {
        for (const int32_t row : {model.firstMarker(), model.secondMarker()}) {
            ASSERT_GE(row, 0) << name;
            ASSERT_LT(row, strip.height()) << name;
            EXPECT_EQ(strip.rowColour[static_cast<std::size_t>(row)], kBlack) << name;
        }
    }

    // Every row but the markers' shows its stored colour.
    void expectRowsDrawn(const std::string& name) const
    {
        const std::vector<StripRow>& rows = model.stripRows();
        ASSERT_LE(rows.size(), strip.rowColour.size()) << name;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const auto row = static_cast<int32_t>(r);
            if (row != model.firstMarker() && row != model.secondMarker()) {
                EXPECT_EQ(strip.rowColour[r], rows[r].colour) << name << ", row " << r;
            }
        }
    }
};

TEST(WindowModelTest, FixtureRangesHoldTokensAndDistinctMarkers)
{
    // The other tests rely on these: both ranges hold tokens, and their
    // markers stand on four different rows.
    Scene s;
    s.process();
    ASSERT_EQ(s.tokens().size(), 16u);
    EXPECT_EQ(s.tokensInside(kTop), (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(s.tokensInside(kMiddle), (std::vector<std::size_t>{7, 8, 9}));
    EXPECT_EQ((std::vector{s.markerRowOf(kTop.first), s.markerRowOf(kTop.last),
                           s.markerRowOf(kMiddle.first), s.markerRowOf(kMiddle.last)}),
              (std::vector<int32_t>{0, 5, 7, 12}));
}

// Process colours a text shorter than the limit whole, a longer one where it
// is in view; it builds the strip and draws the markers. The caret and the selection stay where the
// user left them.
TEST(WindowModelTest, ProcessColoursBuildsTheStripAndKeepsTheCaret)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        VisibleRange shown;
        bool wholeText;
    };
    const Case cases[] = {
        {"ShortText", std::u16string(kText), kMiddle, true},
        {"LongText", GeneratedText(25000), {120, 420}, false},
    };
    for (const Case& c : cases) {
        Scene s;
        s.view.setText(c.text, 300);
        s.view.caret = 40;
        s.view.selectionEnd = 45;
        s.view.shown = c.shown;
        ASSERT_EQ(s.view.length >= WindowModel::kWholeColouringLimit, !c.wholeText) << c.name;
        s.processText(c.text);

        EXPECT_EQ(s.model.visibleRange(), s.view.shown) << c.name;
        EXPECT_EQ(s.model.wholeTextColoured(), c.wholeText) << c.name;
        s.expectPainted(c.wholeText ? s.allTokens() : s.tokensInside(s.view.shown), c.name);
        EXPECT_TRUE(s.view.updatesEnabled) << c.name;
        EXPECT_EQ(fieldsOf(s.model.stripRows()),
                  builtRows(s.model, Direction::Forwards, kStripRows, s.view.length))
            << c.name;
        s.expectRowsDrawn(c.name);
        s.expectMarkersOn(c.shown, c.name);
        EXPECT_EQ(s.view.caret, 40) << c.name;
        EXPECT_EQ(s.view.selectionEnd, 45) << c.name;
        EXPECT_EQ(s.view.shown, c.shown) << c.name << ": the view stays";
    }
}

TEST(WindowModelTest, WholeColouringLimitIsTheViewsLength)
{
    struct Case
    {
        int64_t length;
        bool wholeText;
    };
    for (const Case c : {Case{WindowModel::kWholeColouringLimit - 1, true},
                         Case{WindowModel::kWholeColouringLimit, false}}) {
        Scene s;
        s.view.setText(kText, kViewSpan);
        s.view.length = c.length;
        s.processText(kText);
        EXPECT_EQ(s.model.wholeTextColoured(), c.wholeText) << c.length;
        s.expectPainted(c.wholeText ? s.allTokens() : s.tokensInside(kTop),
                        std::to_string(c.length));
    }
}

// Without tokens there is no profile to show: the strip is emptied and the
// view coming to rest later draws nothing on it.
TEST(WindowModelTest, NoTokensEmptyTheStrip)
{
    struct Case
    {
        const char* name;
        std::function<void(Scene&)> act;
    };
    const Case cases[] = {
        {"ProcessingAnEmptyText",
         [](Scene& s) {
             s.view.setText(u"", kViewSpan);
             s.processText(u"");
         }},
        {"ForgettingTheAnalysis", [](Scene& s) { s.model.forgetAnalysis(); }},
    };
    for (const Case& c : cases) {
        Scene s;
        s.process();
        s.showAndMeasure(kMiddle);
        s.model.moveMarkers();
        ASSERT_GT(s.model.firstMarker(), 0) << c.name;
        c.act(s);
        EXPECT_FALSE(s.model.hasTokens()) << c.name;
        EXPECT_TRUE(s.model.stripRows().empty()) << c.name;
        EXPECT_EQ(s.model.firstMarker(), 0) << c.name;
        EXPECT_EQ(s.model.secondMarker(), 0) << c.name;
        EXPECT_EQ(s.strip.clears, 1) << c.name;

        s.strip.draws = 0;
        EXPECT_TRUE(s.model.viewSettled()) << c.name;
        EXPECT_EQ(s.strip.draws, 0) << c.name;
        EXPECT_EQ(s.strip.rowColour, std::vector<Colour>(kStripRows, FakeStrip::kPanel)) << c.name;
    }
}

// Tokens "aa bb cc dd" at 0, 3, 6 and 9, each with the space after it.
TEST(WindowModelTest, VisiblePassColoursTokensWhollyInsideTheRange)
{
    struct Case
    {
        const char* name;
        VisibleRange range;
        std::vector<std::size_t> painted;
    };
    const Case cases[] = {
        {"EndsBeforeTheLastPosition", {3, 10}, {1, 2}},
        {"StartingBeforeTheFirstIsLeftOut", {4, 12}, {2, 3}},
        {"EndingOnTheLastIsLeftOut", {3, 8}, {1}},
        {"NoneInside", {4, 8}, {}},
        {"WholeText", {0, 12}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        Scene s;
        s.view.setText(u"aa bb cc dd", 11);
        s.view.cancelColouring = true; // only what is in view gets coloured
        s.processText(u"aa bb cc dd");
        s.view.cancelColouring = false;
        ASSERT_FALSE(s.model.wholeTextColoured()) << c.name;
        s.view.forgetRecords();
        s.view.caret = 4;
        s.view.selectionEnd = 7;
        s.showAndMeasure(c.range);
        s.model.colourVisibleTokens();
        s.expectPainted(c.painted, c.name);
        EXPECT_EQ(s.view.paintingPasses, 1) << c.name << ": one pass";
        EXPECT_FALSE(s.view.paintedWithUpdatesOn) << c.name;
        EXPECT_TRUE(s.view.updatesEnabled) << c.name << ": updates back on";
        // Colouring never moves the caret or the selection.
        EXPECT_EQ(s.view.caret, 4) << c.name;
        EXPECT_EQ(s.view.selectionEnd, 7) << c.name;
        EXPECT_TRUE(s.view.caretRequests.empty()) << c.name;
    }
}

// The one colouring rule. After Process the view was at kTop, coloured; then
// something changed what is in view (and perhaps the strip's height, as a new
// window size does) and the view came to rest. Everything then in view is
// coloured, the strip has a row per pixel, and the markers match the view.
TEST(WindowModelTest, ViewAtRestIsColouredAndMarked)
{
    constexpr VisibleRange kEnd{54, 74};
    struct Case
    {
        const char* name;
        VisibleRange shown;
        int stripRows;
    };
    const Case cases[] = {
        {"ScrolledToTheMiddle", kMiddle, kStripRows},   {"ScrolledToTheEnd", kEnd, kStripRows},
        {"UnmovedButRepaintedWhite", kTop, kStripRows}, {"TallerStrip", kMiddle, kStripRows + 7},
        {"ShorterStrip", kEnd, kStripRows - 6},
    };
    for (const Case& c : cases) {
        Scene s;
        s.processAndColourOnlyTheView();
        const std::vector<StripRow> stored = s.model.stripRows();
        s.view.length += 40; // typed at the end: a rebuild would spread the rows anew
        s.view.caret = 5;
        s.view.selectionEnd = 9;
        s.view.shown = c.shown;
        s.strip.setHeight(c.stripRows);

        EXPECT_TRUE(s.model.viewSettled()) << c.name;

        EXPECT_EQ(s.model.visibleRange(), c.shown) << c.name;
        s.expectPainted(s.tokensInside(c.shown), c.name);
        s.expectMarkersOn(c.shown, c.name);
        s.expectRowsDrawn(c.name);
        ASSERT_EQ(s.model.stripRows().size(), static_cast<std::size_t>(c.stripRows)) << c.name;
        if (c.stripRows == kStripRows) {
            EXPECT_EQ(fieldsOf(s.model.stripRows()), fieldsOf(stored)) << c.name << ": rows kept";
        } else {
            EXPECT_EQ(fieldsOf(s.model.stripRows()),
                      builtRows(s.model, Direction::Forwards, c.stripRows, s.view.length))
                << c.name << ": rows spread over the new height";
        }
        // Colouring never moves the caret, the selection or the focus.
        EXPECT_EQ(s.view.caret, 5) << c.name;
        EXPECT_EQ(s.view.selectionEnd, 9) << c.name;
        EXPECT_TRUE(s.view.caretRequests.empty()) << c.name;
        EXPECT_EQ(s.view.focusCalls, 0) << c.name;
    }
}

TEST(WindowModelTest, WholeColouredTextIsNotPaintedAgain)
{
    Scene s;
    s.process(); // a short text: coloured whole
    ASSERT_TRUE(s.model.wholeTextColoured());
    s.view.forgetRecords();
    s.view.shown = kMiddle;
    EXPECT_TRUE(s.model.viewSettled());
    EXPECT_EQ(s.view.paintingPasses, 0);
    s.expectMarkersOn(kMiddle, "the markers still follow");
}

TEST(WindowModelTest, ViewAtRestWithoutTokensOnlyMeasures)
{
    Scene s;
    s.view.setText(u"", kViewSpan);
    s.strip.setHeight(kStripRows + 5);
    EXPECT_TRUE(s.model.viewSettled());
    EXPECT_TRUE(s.model.stripRows().empty());
    EXPECT_EQ(s.strip.draws, 0);
    EXPECT_EQ(s.view.measurements, 1);
    EXPECT_FALSE(s.view.anyPainted());
}

// While a long command runs, the view coming to rest leaves everything alone
// and asks to be tried again; the next try catches up.
TEST(WindowModelTest, BusyModelPutsOffTheViewAtRest)
{
    Scene s;
    s.processAndColourOnlyTheView();
    s.view.shown = kMiddle;
    s.strip.setHeight(kStripRows + 5);
    {
        const WindowModel::BusyScope busy(s.model);
        {
            const WindowModel::BusyScope nested(s.model);
        }
        EXPECT_TRUE(s.model.busy()) << "a nested scope gives the flag back as it found it";
        EXPECT_FALSE(s.model.viewSettled());
    }
    EXPECT_FALSE(s.model.busy());
    EXPECT_EQ(s.view.measurements, 0);
    EXPECT_FALSE(s.view.anyPainted());
    EXPECT_EQ(s.strip.draws, 0);
    EXPECT_EQ(s.model.visibleRange(), kTop);
    EXPECT_EQ(s.model.stripRows().size(), static_cast<std::size_t>(kStripRows));

    EXPECT_TRUE(s.model.viewSettled()) << "after the command";
    s.expectPainted(s.tokensInside(kMiddle), "caught up");
    s.expectMarkersOn(kMiddle, "caught up");
    EXPECT_EQ(s.model.stripRows().size(), static_cast<std::size_t>(kStripRows + 5));
}

// A strip click puts the caret at the row's position, which the view brings
// into view. The text gets the focus, and at once the range is measured, what
// is in view coloured and the markers drawn there.
TEST(WindowModelTest, StripClickJumpsToTheRowsPosition)
{
    struct Case
    {
        const char* name;
        int caret;
        VisibleRange shown;
        bool firstRow; // the click is on row 0, else on the last row
    };
    const Case cases[] = {
        {"RowZeroFromTheEnd", 74, {54, 74}, true},
        {"LastRowFromTheStart", 0, kTop, false},
    };
    for (const Case& c : cases) {
        Scene s;
        s.processAndColourOnlyTheView();
        s.view.caret = c.caret;
        s.view.shown = c.shown;
        s.model.measureVisibleRange();
        s.view.forgetRecords();

        // Row 0 ends with the first token reaching (1 × length) div height;
        // the last row with the last token.
        int32_t target = static_cast<int32_t>(s.tokens().back().position);
        if (c.firstRow) {
            const int64_t limit = s.view.length / kStripRows;
            for (const TokenRecord& r : s.tokens())
                if (static_cast<int64_t>(r.position) >= limit) {
                    target = static_cast<int32_t>(r.position);
                    break;
                }
        }
        const int y = c.firstRow ? 0 : kStripRows - 1;
        ASSERT_EQ(s.model.stripRows()[static_cast<std::size_t>(y)].position, target) << c.name;
        s.model.stripClicked(y);

        EXPECT_EQ(s.view.caretRequests, std::vector<int>{target}) << c.name;
        EXPECT_EQ(s.view.caret, target) << c.name;
        EXPECT_EQ(s.model.visibleRange(), s.view.shown) << c.name;
        EXPECT_LE(s.view.shown.first, target) << c.name;
        EXPECT_GE(s.view.shown.last, target) << c.name;
        s.expectMarkersOn(s.view.shown, c.name);
        s.expectPainted(s.tokensInside(s.view.shown), c.name);
        EXPECT_EQ(s.view.focusCalls, 1) << c.name;
    }
}

TEST(WindowModelTest, StripClickOutsideTheRowsDoesNothing)
{
    for (const int y : {kStripRows, kStripRows + 5, -1}) {
        Scene s;
        s.processAndColourOnlyTheView();
        s.strip.setHeight(kStripRows + 40); // taller, not rebuilt
        s.view.caret = 33;
        s.view.selectionEnd = 33;
        s.model.stripClicked(y);
        EXPECT_TRUE(s.view.caretRequests.empty()) << y;
        EXPECT_EQ(s.view.caret, 33) << y;
        EXPECT_EQ(s.model.visibleRange(), kTop) << y;
        EXPECT_EQ(s.model.stripRows().size(), static_cast<std::size_t>(kStripRows)) << y;
        EXPECT_EQ(s.strip.draws, 0) << y;
        EXPECT_EQ(s.view.focusCalls, 0) << y;
        EXPECT_FALSE(s.view.anyPainted()) << y;
    }
}

// Both old markers are put back before either new one is drawn: a new
// marker on an old marker's row stays black.
TEST(WindowModelTest, NewMarkerOnAnOldMarkersRowStaysBlack)
{
    Scene s;
    s.strip.setHeight(40);
    s.process();
    const int height = s.strip.height();
    const auto positionOfRow = [&](int row) {
        return static_cast<int32_t>((row * s.view.length + height - 2) / (height - 1));
    };
    s.showAndMeasure({positionOfRow(10), positionOfRow(20)});
    s.model.moveMarkers();
    ASSERT_EQ(s.model.firstMarker(), 10);
    ASSERT_EQ(s.model.secondMarker(), 20);

    s.showAndMeasure({positionOfRow(20), positionOfRow(30)});
    s.model.moveMarkers();
    EXPECT_EQ(s.model.firstMarker(), 20);
    EXPECT_EQ(s.model.secondMarker(), 30);
    EXPECT_EQ(s.strip.rowColour[20], kBlack);
    EXPECT_EQ(s.strip.rowColour[30], kBlack);
    ASSERT_NE(s.model.stripRows()[10].colour, kBlack);
    EXPECT_EQ(s.strip.rowColour[10], s.model.stripRows()[10].colour) << "the old marker is erased";
}

TEST(WindowModelTest, TextEmptiedAfterProcessingKeepsTheMarkers)
{
    Scene s;
    s.process();
    s.showAndMeasure({18, 37});
    s.model.moveMarkers();
    const int32_t first = s.model.firstMarker();
    const int32_t second = s.model.secondMarker();
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);

    s.view.setText(u"", kViewSpan); // the rows stay until the next Process
    s.showAndMeasure({0, 0});
    s.strip.draws = 0;
    s.model.moveMarkers(); // no length to scale by: nothing moves
    EXPECT_EQ(s.model.firstMarker(), first);
    EXPECT_EQ(s.model.secondMarker(), second);
    EXPECT_EQ(s.strip.draws, 0);
    s.expectBlackMarkers("kept");
    EXPECT_NE(s.strip.rowColour[0], kBlack);

    s.model.stripClicked(3);
    EXPECT_EQ(s.view.caret, 0) << "the row's position is past the end of the empty text";
}

// Find: the match is selected and shown and the text has the focus; at once
// the range is measured, what is in view coloured and the markers moved.
TEST(WindowModelTest, FoundMatchIsSelectedColouredAndMarked)
{
    struct Case
    {
        const char* name;
        int caret;
        VisibleRange shown;
        int match;
        int length;
    };
    const Case cases[] = {
        {"AfterTheCaret", 0, kTop, 44, 5},      // "seven"
        {"BeforeTheCaret", 74, {54, 74}, 8, 5}, // "three"
    };
    for (const Case& c : cases) {
        Scene s;
        s.processAndColourOnlyTheView();
        s.view.caret = c.caret;
        s.view.selectionEnd = c.caret;
        s.view.shown = c.shown;
        s.model.measureVisibleRange();
        s.model.moveMarkers();
        const int32_t oldFirstMarker = s.model.firstMarker();
        s.view.forgetRecords();

        s.model.showMatch(c.match, c.length);
        EXPECT_EQ(s.view.caretRequests, std::vector<int>{c.match}) << c.name;
        EXPECT_EQ(s.view.caret, c.match) << c.name;
        EXPECT_EQ(s.view.selectionEnd, c.match + c.length) << c.name;
        EXPECT_EQ(s.view.focusCalls, 1) << c.name;
        EXPECT_EQ(s.model.visibleRange(), s.view.shown) << c.name;
        s.expectMarkersOn(s.view.shown, c.name);
        EXPECT_LE(s.model.visibleRange().first, c.match) << c.name << ": measured";
        EXPECT_GE(s.model.visibleRange().last, c.match) << c.name;

        s.expectPainted(s.tokensInside(s.view.shown), c.name);

        EXPECT_NE(s.model.firstMarker(), oldFirstMarker) << c.name;
        EXPECT_LE(s.model.firstMarker(), s.markerRowOf(c.match)) << c.name;
        EXPECT_GE(s.model.secondMarker(), s.markerRowOf(c.match)) << c.name;
        s.expectBlackMarkers(c.name);
    }
}

// A new direction paints the whole text white, then colours it (short) or
// what is in view (long) by the new direction, and rebuilds the strip by it.
TEST(WindowModelTest, DirectionChangeRepaintsAndRebuilds)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        VisibleRange shown;
        bool wholeText;
    };
    const Case cases[] = {
        {"ShortText", std::u16string(kText), kMiddle, true},
        {"LongText", GeneratedText(25000), {600, 900}, false},
    };
    for (const Case& c : cases) {
        Scene s;
        s.view.setText(c.text, 300);
        s.processText(c.text);
        s.view.forgetRecords();
        s.view.shown = c.shown;
        s.model.measureVisibleRange();

        s.view.shownDirection = Direction::Backwards;
        s.model.changeDirection();
        EXPECT_EQ(s.model.wholeTextColoured(), c.wholeText) << c.name;
        // Tokens coloured by the backward metric, the rest of the text white.
        const std::vector<std::size_t> coloured =
            c.wholeText ? s.allTokens() : s.tokensInside(c.shown);
        ASSERT_FALSE(coloured.empty()) << c.name;
        int wrong = 0;
        for (std::size_t i = 0, next = 0; i < s.tokens().size(); ++i) {
            const bool inside = next < coloured.size() && coloured[next] == i;
            next += inside;
            const TokenRecord& r = s.tokens()[i];
            const Colour expected = inside ? s.expectedColour(r) : kWhite;
            for (uint32_t p = r.position; p < r.position + r.length; ++p)
                wrong += s.view.colourAt[p] != expected;
        }
        EXPECT_EQ(wrong, 0) << c.name;
        EXPECT_EQ(fieldsOf(s.model.stripRows()),
                  builtRows(s.model, Direction::Backwards, kStripRows, s.view.length))
            << c.name;
        s.expectRowsDrawn(c.name);
        s.expectMarkersOn(c.shown, c.name);
    }
}

// A new colour scale recolours as a new direction does; before any analysis
// there is nothing to recolour, and Process then colours on the chosen scale.
TEST(WindowModelTest, ColourScaleChangeRepaintsAndRebuildsOnTheNewScale)
{
    Scene s;
    s.view.setText(kText, kViewSpan);
    s.model.setColourScale(ColourScale::Greys);
    EXPECT_FALSE(s.view.anyPainted());
    EXPECT_EQ(s.strip.draws, 0);
    s.processText(kText);
    s.expectPainted(s.allTokens(), "processed on greys");

    s.view.forgetRecords();
    s.strip.draws = 0;
    s.model.setColourScale(ColourScale::BlueOrange);
    EXPECT_TRUE(s.model.wholeTextColoured());
    s.expectPainted(s.allTokens(), "recoloured blue-orange");
    EXPECT_EQ(fieldsOf(s.model.stripRows()),
              builtRows(s.model, Direction::Forwards, kStripRows, s.view.length));
    s.expectRowsDrawn("blue-orange");

    // The same scale again changes nothing.
    s.view.forgetRecords();
    s.model.setColourScale(ColourScale::BlueOrange);
    EXPECT_FALSE(s.view.anyPainted());
}

TEST(WindowModelTest, NewLagColoursAgainAndRebuildsTheStrip)
{
    Scene s;
    s.process();
    const auto rowsBefore = fieldsOf(s.model.stripRows());
    s.view.forgetRecords();
    EXPECT_EQ(s.model.applyLag(u"5").end, CommandEnd::Done);
    EXPECT_TRUE(s.model.wholeTextColoured());
    s.expectPainted(s.allTokens(), "the new metric");
    EXPECT_EQ(fieldsOf(s.model.stripRows()),
              builtRows(s.model, Direction::Forwards, kStripRows, s.view.length));
    EXPECT_NE(fieldsOf(s.model.stripRows()), rowsBefore);
    s.expectRowsDrawn("rebuilt");
    s.expectMarkersOn(kTop, "rebuilt");
}

// Color All colours every token in slices, with progress and Cancel, while
// the model is busy; a cancelled pass keeps what was coloured and leaves the
// text not wholly coloured.
TEST(WindowModelTest, ColourAllInSlicesWithCancel)
{
    struct Case
    {
        const char* name;
        bool cancel;
    };
    for (const Case c : {Case{"Completed", false}, Case{"Cancelled", true}}) {
        Scene s;
        const std::u16string text = GeneratedText(25000);
        s.view.setText(text, 300);
        s.processText(text);
        s.view.forgetRecords();
        s.view.cancelColouring = c.cancel;
        std::vector<bool> busy;
        s.view.duringWork = [&] {
            busy.push_back(s.model.busy());
            busy.push_back(!s.model.viewSettled());
        };

        EXPECT_EQ(s.model.colourAll(), !c.cancel) << c.name;
        EXPECT_EQ(s.model.wholeTextColoured(), !c.cancel) << c.name;
        EXPECT_FALSE(s.model.busy()) << c.name;
        EXPECT_EQ(s.view.workTitles, std::vector<std::string>{"Color All"}) << c.name;
        EXPECT_FALSE(busy.empty()) << c.name;
        EXPECT_EQ(busy, std::vector<bool>(busy.size(), true)) << c.name << ": busy while it works";
        EXPECT_TRUE(s.view.updatesEnabled) << c.name;
        // 20000 tokens a slice.
        std::vector<std::size_t> expected = s.allTokens();
        if (c.cancel)
            expected.resize(20000);
        const std::vector<double> progress =
            c.cancel ? std::vector<double>{0.8} : std::vector<double>{0.8, 1.0};
        EXPECT_EQ(s.view.progressReports, progress) << c.name;
        s.expectPainted(expected, c.name);
    }
}

TEST(WindowModelTest, ColourAllOnAWholeColouredTextDoesNothing)
{
    Scene s;
    s.process();
    s.view.forgetRecords();
    EXPECT_TRUE(s.model.colourAll());
    EXPECT_EQ(s.view.paintingPasses, 0);
    EXPECT_TRUE(s.view.workTitles.empty());
}

// The lag edit: why a typed lag is refused, with 16 tokens.
TEST(WindowModelTest, TypedLagRefusals)
{
    struct Case
    {
        std::u16string_view typed;
        std::optional<std::string> refusal;
        int32_t lag;
    };
    const Case cases[] = {
        {u"5", std::nullopt, 5},
        {u"15", std::nullopt, 15},
        {u"16", "Lag size should be smaller than the number of tokens (16).", 0},
        {u"0", "Lag size should be larger than zero.", 0},
        {u"-3", "Lag size should be larger than zero.", 0},
        {u"abc", "Lag size should be larger than zero.", 0},
        {u"", "Lag size should be larger than zero.", 0},
    };
    Scene s;
    s.process();
    for (const Case& c : cases) {
        const std::string name(c.typed.begin(), c.typed.end());
        int32_t lag = 0;
        EXPECT_EQ(s.model.lagRefusal(c.typed, lag), c.refusal) << name;
        if (!c.refusal) {
            EXPECT_EQ(lag, c.lag) << name;
        }
    }
}

// When a typed lag is applied: Enter applies it once, leaving the edit after
// typing applies it once, and before the first Process nothing is applied.
TEST(WindowModelTest, TypedLagIsAppliedOnce)
{
    enum Step
    {
        Type,
        Enter,
        Leave,
    };
    struct Case
    {
        const char* name;
        bool processed;
        std::vector<Step> steps;
        std::vector<bool> applied;
    };
    const Case cases[] = {
        {"EnterThenLeave", true, {Type, Enter, Leave}, {false, true, false}},
        {"TypeThenLeaveTwice", true, {Type, Leave, Leave}, {false, true, false}},
        {"LeaveWithoutTyping", true, {Leave}, {false}},
        {"EnterWithoutTyping", true, {Enter}, {true}},
        {"BeforeTheFirstProcess", false, {Type, Enter, Leave}, {false, false, false}},
    };
    for (const Case& c : cases) {
        Scene s;
        if (c.processed)
            s.process();
        std::vector<bool> applied;
        for (const Step step : c.steps) {
            if (step == Leave)
                applied.push_back(s.model.lagEditLeft());
            else
                applied.push_back(s.model.lagKeyPressed(step == Enter));
        }
        EXPECT_EQ(applied, c.applied) << c.name;
    }
}

} // namespace
} // namespace quorvel
