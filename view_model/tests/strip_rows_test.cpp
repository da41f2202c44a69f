/*
 * Tests building, recolouring and marker placement for the orientation strip's rows, using
 * hand-made token records. tokensOf fills only the position and the two metrics of each record,
 * and rowsWithMeans fills only each row's mean, leaving other fields at their defaults, so every
 * expectation can be worked out by hand. Table cases compare whole vectors of means, positions or
 * colours and name the failing case.
 */
#include "view_model/strip_rows.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace quorvel {
namespace {

struct Token
{
    uint32_t position;
    double metric;
    // Zero unless a case sets it, as only the backward and summed cases do.
    double metricBackwards = 0;
};

std::vector<TokenRecord> tokensOf(std::initializer_list<Token> list)
{
    std::vector<TokenRecord> tokens;
    for (const Token& t : list) {
        TokenRecord r;
        r.position = t.position;
        r.metric = t.metric;
        r.metricBackwards = t.metricBackwards;
        tokens.push_back(r);
    }
    return tokens;
}

std::vector<StripRow> rowsWithMeans(std::initializer_list<double> means)
{
    std::vector<StripRow> rows;
    for (const double mean : means) {
        StripRow row;
        row.mean = mean;
        rows.push_back(row);
    }
    return rows;
}

// The colours the cases expect at the smallest and the largest mean of a range.
constexpr Colour kPureRed = 0x000000FF;
constexpr Colour kPureGreen = 0x0000FF00;

TEST(BuildStripRowsTest, SlicesOfTheText)
{
    struct Case
    {
        const char* name;
        std::vector<TokenRecord> tokens;
        Direction direction;
        int height;
        int64_t textLength;
        std::vector<double> means;
        std::vector<int32_t> positions;
    };
    // Per these cases, a row takes every token from the previous row's last one up to and
    // including the first token at or past row × length / height, and stores their mean and that
    // last position. With limits 3, 6, 9 and 12, the first case gives rows {0, 3}, {3, 6}, {6, 9}
    // and {9}, with means 2, 4, 6 and 7.
    const Case cases[] = {
        {"BoundaryTokenCountsInTwoRows",
         tokensOf({{0, 1}, {3, 3}, {6, 5}, {9, 7}}),
         Direction::Forwards,
         4,
         12,
         {2, 4, 6, 7},
         {3, 6, 9, 9}},
        {"FewerTokensThanRowsRepeatTheLast",
         tokensOf({{0, 2}, {5, -4}}),
         Direction::Forwards,
         5,
         10,
         {-1, -4, -4, -4, -4},
         {5, 5, 5, 5, 5}},
        {"SingleTokenInEveryRow",
         tokensOf({{0, 3}}),
         Direction::Forwards,
         3,
         4,
         {3, 3, 3},
         {0, 0, 0}},
        {"BackwardValues",
         tokensOf({{0, 100, 1}, {2, 100, 3}}),
         Direction::Backwards,
         2,
         4,
         {2, 3},
         {2, 2}},
        {"BothDirectionsSummed", tokensOf({{0, 1, 2}, {2, 3, 4}}), Direction::Both, 1, 4, {5}, {2}},
        {"NeitherDirectionGivesZeros",
         tokensOf({{0, 1}, {2, 3}}),
         Direction::None,
         2,
         4,
         {0, 0},
         {2, 2}},
        // (row × text length) exceeds 2^31: the limit is still exact.
        {"LongTextLimitsStayExact",
         tokensOf({{0, 1}, {1500000000u, 2}, {2100000000u, 3}}),
         Direction::Forwards,
         2,
         2147483000LL,
         {1.5, 2.5},
         {1500000000, 2100000000}},
        {"NoHeightNoRows", tokensOf({{0, 1}}), Direction::Forwards, 0, 4, {}, {}},
        {"NoTokensNoRows", {}, Direction::Forwards, 5, 4, {}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<StripRow> rows =
            BuildStripRows(c.tokens, c.direction, c.height, c.textLength);
        std::vector<double> means;
        std::vector<int32_t> positions;
        for (const StripRow& row : rows) {
            means.push_back(row.mean);
            positions.push_back(row.position);
        }
        EXPECT_EQ(means, c.means) << c.name;
        EXPECT_EQ(positions, c.positions) << c.name;
    }
}

TEST(BuildStripRowsTest, RowsColouredAgainstTheirOwnRange)
{
    // Row means -1, -1.5, 1: the strip's range is (-1.5, 1), not the tokens'.
    const std::vector<StripRow> rows =
        BuildStripRows(tokensOf({{0, 2}, {5, -4}, {8, 1}}), Direction::Forwards, 3, 10);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].colour, MetricColour(-1, -1.5, 1));
    EXPECT_EQ(rows[1].colour, kPureRed);   // the smallest mean
    EXPECT_EQ(rows[2].colour, kPureGreen); // the largest
}

// Recolouring reads only the stored means: a mean altered since the rows
// were built moves the range, and every row is coloured against it.
TEST(RecolourStripRowsTest, ColoursTheStoredMeansAgainstTheirRange)
{
    struct Case
    {
        const char* name;
        std::vector<StripRow> rows;
        std::vector<Colour> colours;
    };
    // The range spans the means, except that in the all-negative case it tops out at 0; all-zero
    // rows come out white.
    const Case cases[] = {
        {"BothSides",
         rowsWithMeans({-1, 0.5, 1}),
         {kPureRed, MetricColour(0.5, -1, 1), kPureGreen}},
        {"OneMeanRaisedBecomesTheMaximum",
         rowsWithMeans({-1, 0.5, 1e6}),
         {kPureRed, MetricColour(0.5, -1, 1e6), kPureGreen}},
        {"AllPositive", rowsWithMeans({2e7, 3e7}), {MetricColour(2e7, 2e7, 3e7), kPureGreen}},
        {"AllNegative", rowsWithMeans({-4, -2}), {kPureRed, MetricColour(-2, -4, 0)}},
        {"ZeroIsWhite", rowsWithMeans({0, 0}), {kWhite, kWhite}},
        {"NoRows", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<StripRow> rows = c.rows;
        RecolourStripRows(rows);
        std::vector<Colour> colours;
        for (const StripRow& row : rows)
            colours.push_back(row.colour);
        EXPECT_EQ(colours, c.colours) << c.name;
    }
}

TEST(MarkerRowTest, ScaledToTheStrip)
{
    struct Case
    {
        const char* name;
        int height;
        int32_t position;
        int64_t textLength;
        int32_t row;
    };
    // The cases fit row = position × (height - 1) / length, rounded down. So 999 × 99 / 1000 gives
    // 98, and 2000000000 × 499 / 4000000000 gives 249 even though the product passes 32 bits. A
    // zero length gives row 0.
    const Case cases[] = {
        {"StartOfTheText", 100, 0, 1000, 0},
        {"JustBeforeTheEnd", 100, 999, 1000, 98},
        {"EndOfTheText", 100, 1000, 1000, 99},
        {"ProductBeyond32Bits", 500, 2000000000, 4000000000LL, 249},
        {"EmptiedTextGoesToRowZero", 100, 50, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkerRow(c.height, c.position, c.textLength), c.row) << c.name;
}

} // namespace
} // namespace quorvel
