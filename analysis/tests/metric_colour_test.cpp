#include "analysis/metric_colour.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

struct ColorCase
{
    const char* name;
    double value, minimum, maximum;
    Colour expected;
};

TEST(MetricColorTest, Scale)
{
    const ColorCase cases[] = {
        {"MaximumIsPureGreen", 3, -1, 3, 0x0000FF00},
        {"MinimumIsPureRed", -1, -1, 3, 0x000000FF},
        {"ZeroIsWhite", 0, -1, 3, 0x00FFFFFF},
        {"ZeroIsWhiteWithZeroBounds", 0, 0, 0, 0x00FFFFFF},
        {"NegativeZeroIsWhite", -0.0, -2, 2, 0x00FFFFFF},
        {"HalfMaximumTieRoundsToEven128", 1, -1, 2, 0x0080FF80},
        {"HalfMinimum", -1, -2, 2, 0x008080FF},
        {"QuarterMaximum", 0.25, -1, 1, 0x00BFFFBF},
        {"QuarterMinimum", -0.25, -1, 1, 0x00BFBFFF},
        {"Tie254Point5RoundsDownToEven", 1, -1, 510, 0x00FEFFFE},
        {"Tie253Point5RoundsUpToEven", 3, -1, 510, 0x00FEFFFE},
        {"TinyPositiveIsWhite", 0.999, -1, 510, 0x00FFFFFF},
        {"NearMaximumIsPureGreen", 509, -1, 510, 0x0000FF00},
        {"TinyNegativeIsWhite", -0.999, -510, 1, 0x00FFFFFF},
        {"NearMinimumIsPureRed", -509, -510, 1, 0x000000FF},
        {"ZeroMaximumTakenAsOne", 0.5, -1, 0, 0x0080FF80},
        {"NegativeZeroMaximumTakenAsOne", 0.5, -1, -0.0, 0x0080FF80},
        {"ZeroWithPositiveMinimumIsWhite", 0, 0.5, 1, 0x00FFFFFF},
    };
    for (const ColorCase& c : cases)
        EXPECT_EQ(MetricColour(c.value, c.minimum, c.maximum), c.expected)
            << c.name << std::hex << " got 0x" << MetricColour(c.value, c.minimum, c.maximum);
}

TEST(MetricColorTest, OutsideTheRangeHeldToTheEnds)
{
    EXPECT_EQ(MetricColour(10, -1, 1), 0x0000FF00u);
    EXPECT_EQ(MetricColour(-10, -1, 1), 0x000000FFu);
}

} // namespace
} // namespace quorvel
