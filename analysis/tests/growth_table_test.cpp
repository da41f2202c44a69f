/*
 * Checks how sample sizes for the growth table are chosen, then checks each table row against type
 * counts made by hand. GrowthSizes picks the token counts to sample, and GrowthTable fills one row
 * for each of them from an analysis whose types and model are already computed.
 */
#include "analysis/growth_table.h"
#include "analysis/tests/test_texts.h"
#include "analysis/type_count_spread.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace quorvel {
namespace {

// Asking for more points than tokens gives each size from 1 to n once, and zero tokens or zero
// points give no sizes.
TEST(GrowthTableTest, SizesSpreadEvenlyEachOnce)
{
    const struct
    {
        uint32_t n, points;
        std::vector<uint32_t> sizes;
    } cases[] = {
        {10, 4, {3, 5, 8, 10}},
        {7, 3, {3, 5, 7}},
        {5, 5, {1, 2, 3, 4, 5}},
        {5, 1000000000, {1, 2, 3, 4, 5}},
        {9, 1, {9}},
        {1, 1000, {1}},
        {0, 1000, {}},
        {6, 4, {2, 3, 5, 6}},
        {10, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GrowthSizes(c.n, c.points), c.sizes) << c.n << " tokens, " << c.points;
}

TEST(GrowthTableTest, RowsCountTheTextAndCarryTheModel)
{
    Analysis analysis;
    const std::u16string text = testing::RandomText(7, 3000, 400);
    analysis.segment(text, InputFormat::StandardText);
    analysis.countTypes();
    analysis.computeModel();
    const auto n = static_cast<uint32_t>(analysis.tokens().size());
    const TypeCountSpread spread(analysis.spectrum().classes, n);
    for (const uint32_t points : {7u, 1000u, 5000u}) {
        const std::vector<GrowthRow> rows = GrowthTable(analysis, points, 2);
        const std::vector<uint32_t> sizes = GrowthSizes(n, points);
        ASSERT_EQ(rows.size(), sizes.size());
        std::set<uint32_t> first, last; // the types of the first and of the last t tokens
        uint32_t t = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const GrowthRow& row = rows[i];
            const uint32_t s = sizes[i];
            ASSERT_EQ(row.size, s);
            // t carries over from row to row, so both sets grow with the sizes; this relies on the
            // sizes rising.
            for (; t < s; ++t) {
                first.insert(analysis.tokens().typeOf(t));
                last.insert(analysis.tokens().typeOf(n - 1 - t));
            }
            EXPECT_EQ(row.observed, first.size()) << s;
            EXPECT_EQ(row.observedBackward, last.size()) << s;
            // Size s means tokens 1..s, so its expected value sits at index s - 1.
            EXPECT_EQ(row.expected, analysis.expected()[s - 1]) << s;
            EXPECT_EQ(row.sd, spread.sd(s)) << s;
        }
        EXPECT_EQ(rows.back().observed, analysis.spectrum().typeTotal);
        // The last size covers the whole text, so no spread remains.
        EXPECT_EQ(rows.back().sd, 0.0);
    }
}

} // namespace
} // namespace quorvel
