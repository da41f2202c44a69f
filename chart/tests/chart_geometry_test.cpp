/*
 * Checks that ChartGeometry maps tokens to x positions and back, lays out two stacked panes inside
 * its area and maps type and difference values into them. It also checks that AxisTicks picks
 * round tick values over a range. Each case is run over a grid of token counts and widths.
 */
#include "chart/chart_geometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace quorvel {
namespace {

TEST(ChartGeometryTest, EachTokenIsFoundWhereItIsDrawn)
{
    // The smallest count is 2, so that n - 2 stays valid. With n = 2 the list below is 0, 1, 0, 1,
    // 0, 1, and the repeats do no harm.
    for (const uint32_t n : {2u, 7u, 1000u, 792655u, 10000000u}) {
        for (const double width : {320.0, 777.0, 1900.0}) {
            SCOPED_TRACE(testing::Message() << n << " tokens, " << width << " wide");
            const ChartGeometry geometry(QRectF(10, 20, width, 400), n, {0, 10}, {-5, 5});
            for (const uint32_t i : {0u, 1u, n / 3, n / 2, n - 2, n - 1})
                EXPECT_EQ(geometry.tokenAt(geometry.x(i)), i);
            // Positions left or right of the area clamp to the first and last token. For example,
            // 5000 lies beyond 10 + 1900.
            EXPECT_EQ(geometry.tokenAt(-100), 0u);
            EXPECT_EQ(geometry.tokenAt(5000), n - 1);
            // The panes lie inside the area, one above the other.
            const QRectF upper = geometry.upperPane(), lower = geometry.lowerPane();
            EXPECT_GE(upper.left(), 10);
            EXPECT_LE(upper.right(), 10 + width);
            EXPECT_GE(upper.top(), 20);
            EXPECT_LT(upper.bottom(), lower.top());
            EXPECT_LE(lower.bottom(), 420);
            // Values map into their pane, high values higher up.
            EXPECT_DOUBLE_EQ(geometry.yOfTypes(0), upper.bottom());
            EXPECT_DOUBLE_EQ(geometry.yOfTypes(10), upper.top());
            EXPECT_DOUBLE_EQ(geometry.yOfDifference(0), lower.center().y());
        }
    }
}

TEST(AxisTicksTest, RoundValuesOverTheRange)
{
    // Each case has a name, a range, the tick count asked for and the ticks expected. The count is
    // only a guide: asking for 5 over 0..13177.5 gives three ticks, 5000 apart. An empty range
    // gives none.
    const struct
    {
        const char* name;
        AxisRange range;
        int count;
        std::vector<double> ticks;
    } cases[] = {
        {"unit range", {0, 1}, 5, {0, 0.2, 0.4, 0.6, 0.8, 1}},
        {"types of the Bible", {0, 13177.5}, 5, {0, 5000, 10000}},
        {"differences around zero", {-2347, 120}, 5, {-2000, -1500, -1000, -500, 0}},
        {"small band", {-0.7, 0.7}, 5, {-0.5, 0, 0.5}},
        {"token axis", {0, 99}, 6, {0, 20, 40, 60, 80}},
        {"empty range", {3, 3}, 5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> ticks = AxisTicks(c.range, c.count);
        ASSERT_EQ(ticks.size(), c.ticks.size());
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_NEAR(ticks[i], c.ticks[i], 1e-12);
            // For the band -0.7..0.7, the middle tick must be +0, not -0.
            EXPECT_FALSE(ticks[i] == 0 && std::signbit(ticks[i])) << "no -0 label";
        }
    }
}

} // namespace
} // namespace quorvel
