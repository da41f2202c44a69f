/*
 * Tests the growth chart helpers on analysed synthetic texts: the columns of token runs, the
 * spread curve, the per-token growth figures and the lookup from text position to token. Expected
 * values are recomputed straight from the token records, or from a TypeCountSpread built on the
 * same spectrum, so most checks compare exact doubles.
 */
#include "analysis/growth_table.h"
#include "analysis/type_count_spread.h"
#include "view_model/growth_chart_data.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace quorvel {
namespace {

// A text of `words` words from a small vocabulary that repeats unevenly, so
// the differences rise and fall along it.
std::u16string unevenText(int words)
{
    std::u16string text;
    for (int i = 0; i < words; ++i) {
        // The vocabulary widens by one every 40 words, and the quadratic term spreads the repeats
        // unevenly. Word 10, for example, gives (14 + 3) % 5 = 2 and is written "wca"; every
        // twelfth word ends its line with CRLF.
        const int word = (i * i / 7 + i / 3) % (5 + i / 40);
        text.append(u"w");
        text.push_back(static_cast<char16_t>(u'a' + word % 26));
        text.push_back(static_cast<char16_t>(u'a' + word / 26));
        text.append(i % 12 == 11 ? u"\r\n" : u" ");
    }
    return text;
}

Analysis analysed(const std::u16string& text)
{
    Analysis analysis;
    analysis.segment(text, InputFormat::StandardText);
    analysis.countTypes();
    analysis.computeModel();
    return analysis;
}

TEST(GrowthColumnsTest, RunsCoverTheTextAndHoldTheirExtremes)
{
    const Analysis analysis = analysed(unevenText(997));
    const auto n = static_cast<uint32_t>(analysis.tokens().size());
    // Column counts run from one to far more than the text's 997 words. For each count the runs
    // must tile the tokens without gaps, end where GrowthSizes says, and never be empty.
    for (const uint32_t columns : {1u, 7u, 100u, 996u, 997u, 5000u}) {
        SCOPED_TRACE(columns);
        const std::vector<GrowthColumn> runs = GrowthColumns(analysis.tokens(), columns);
        const std::vector<uint32_t> ends = GrowthSizes(n, columns);
        ASSERT_EQ(runs.size(), ends.size());
        uint32_t first = 0;
        for (std::size_t j = 0; j < runs.size(); ++j) {
            const GrowthColumn& run = runs[j];
            ASSERT_EQ(run.first, first);
            ASSERT_EQ(run.end, ends[j]);
            ASSERT_LT(run.first, run.end);
            // Any difference beats these sentinels, so the run's first token sets all four.
            double low = 1e300, high = -1e300, backLow = 1e300, backHigh = -1e300;
            for (uint32_t i = run.first; i < run.end; ++i) {
                const TokenRecord& r = analysis.tokens().record(i);
                low = std::min(low, r.difference);
                high = std::max(high, r.difference);
                backLow = std::min(backLow, r.differenceBackwards);
                backHigh = std::max(backHigh, r.differenceBackwards);
            }
            // Exact equality holds because a minimum or maximum picks a stored double without any
            // arithmetic.
            EXPECT_EQ(run.differenceMinimum, low);
            EXPECT_EQ(run.differenceMaximum, high);
            EXPECT_EQ(run.backwardDifferenceMinimum, backLow);
            EXPECT_EQ(run.backwardDifferenceMaximum, backHigh);
            first = run.end;
        }
        EXPECT_EQ(first, n);
    }
    // An empty text yields no columns at all.
    EXPECT_TRUE(GrowthColumns(analysed(u"").tokens(), 100).empty());
}

TEST(SpreadCurveTest, ExactAtItsSizesStraightBetweenAndZeroAtTheEnds)
{
    const Analysis analysis = analysed(unevenText(500));
    const auto n = static_cast<uint32_t>(analysis.tokens().size());
    const TypeCountSpread spread(analysis.spectrum().classes, n);
    const SpreadCurve curve(analysis, 37, 2);
    const std::vector<uint32_t> sizes = GrowthSizes(n, 37);
    ASSERT_EQ(curve.points(), sizes.size() + 1);
    double maximum = 0;
    for (const uint32_t s : sizes) {
        EXPECT_EQ(curve.at(s), spread.sd(s)) << s;
        maximum = std::max(maximum, spread.sd(s));
    }
    EXPECT_EQ(curve.maximum(), maximum);
    EXPECT_EQ(curve.at(0), 0);
    EXPECT_EQ(curve.at(n), 0);
    EXPECT_EQ(curve.at(n + 5.0), 0);
    // Halfway between two sizes: the mean of their deviations.
    const double middle = (sizes[3] + sizes[4]) / 2.0;
    // Interpolation does arithmetic, so this check allows for rounding.
    EXPECT_DOUBLE_EQ(curve.at(middle), (spread.sd(sizes[3]) + spread.sd(sizes[4])) / 2);
    EXPECT_EQ(SpreadCurve().at(10), 0);
}

TEST(GrowthOfTokenTest, FiguresOfBothDirections)
{
    const Analysis analysis = analysed(unevenText(300));
    const auto n = static_cast<uint32_t>(analysis.tokens().size());
    const TypeCountSpread spread(analysis.spectrum().classes, n);
    for (const uint32_t i : {0u, 1u, 150u, n - 2, n - 1}) {
        SCOPED_TRACE(i);
        const TokenGrowth g = GrowthOfToken(analysis, i);
        const TokenRecord& r = analysis.tokens().record(i);
        EXPECT_EQ(g.observed, r.typesSoFar);
        EXPECT_EQ(g.observedBackward, r.typesFromEnd);
        // The very doubles behind the differences.
        EXPECT_EQ(r.typesSoFar - g.expected, r.difference);
        EXPECT_EQ(r.typesFromEnd - g.expectedBackward, r.differenceBackwards);
        // Forward figures use the i + 1 tokens up to and including i; backward ones use the n - i
        // tokens from i to the end. For token 0 that means sd(1) forward and sd(n) backward.
        EXPECT_EQ(g.sd, spread.sd(i + 1));
        EXPECT_EQ(g.sdBackward, spread.sd(n - i));
    }
    // One token is one type, and the whole text holds every type: no spread,
    // so no z.
    EXPECT_FALSE(GrowthOfToken(analysis, 0).z());
    EXPECT_FALSE(GrowthOfToken(analysis, n - 1).zBackward());
    const TokenGrowth middle = GrowthOfToken(analysis, 150);
    ASSERT_TRUE(middle.z());
    EXPECT_DOUBLE_EQ(*middle.z(), (middle.observed - middle.expected) / middle.sd);
}

TEST(TokenAtPositionTest, TheTokenStartingAtOrBefore)
{
    std::vector<TokenRecord> tokens(3);
    tokens[0].position = 2; // "ab" at 2, "cde" at 6, "f" at 12
    tokens[0].length = 2;
    tokens[1].position = 6;
    tokens[1].length = 3;
    tokens[2].position = 12;
    tokens[2].length = 1;
    const struct
    {
        int64_t position;
        uint32_t token;
    } cases[] = {{0, 0}, {2, 0}, {3, 0}, {5, 0}, {6, 1}, {8, 1}, {11, 1}, {12, 2}, {400, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(TokenAtPosition(tokens, c.position), c.token) << c.position;
    // An empty record list gives 0 rather than failing.
    EXPECT_EQ(TokenAtPosition({}, 5), 0u);
}

} // namespace
} // namespace quorvel
