/*
 * Checks how MetricColour and ScaleColour turn a value in a minimum-to-maximum range into a packed
 * colour laid out as 0x00BBGGRR. Green-red keeps green at 255 above zero and red at 255 otherwise,
 * and fades the other two channels from white at zero to the pure colour at the bound. The tables
 * pin how half-way shades round, zero and negative-zero bounds, values held to the ends, the other
 * scales and the lookup between scales and their names.
 */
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
    // The shade is 255 - value * 255 / bound, rounded half to even. Value 1 with maximum 2 gives
    // 127.5, so 128 (0x80) in red and blue. Value 1 or 3 with maximum 510 gives 254.5 or 253.5,
    // and both end at 254 (0xFE). Value 509 gives 0.5, which rounds to 0. A zero maximum counts as
    // one, so 0.5 again gives 127.5 and 0x80.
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
    for (const ColorCase& c : cases) {
        EXPECT_EQ(MetricColour(c.value, c.minimum, c.maximum), c.expected)
            << c.name << std::hex << " got 0x" << MetricColour(c.value, c.minimum, c.maximum);
        // Green-red through the general entry point must match MetricColour in every case.
        EXPECT_EQ(ScaleColour(ColourScale::GreenRed, c.value, c.minimum, c.maximum), c.expected)
            << c.name;
    }
}

TEST(MetricColorTest, OutsideTheRangeHeldToTheEnds)
{
    // A value past either bound gets that bound's pure colour, not a shade below 0.
    EXPECT_EQ(MetricColour(10, -1, 1), 0x0000FF00u);
    EXPECT_EQ(MetricColour(-10, -1, 1), 0x000000FFu);
}

// Green-red as its two channel formulas: a positive value keeps green at 255
// and sets red and blue to the shade 255 - value * 255 / maximum; any other
// keeps red at 255 and sets green and blue to the shade against the minimum.
TEST(MetricColorTest, GreenRedIsTheShadeInTwoChannels)
{
    for (int step = -1000; step <= 1000; ++step) {
        const double value = step / 1000.0;
        const double minimum = -1.0000001, maximum = 1.0000003;
        const Colour colour = MetricColour(value, minimum, maximum);
        // Above zero, red carries the shade and green is 255. Otherwise green carries it and red
        // is 255, so the shade is read from the channel that varies.
        const Colour shade = value > 0 ? colour & 0xFF : colour >> 8 & 0xFF;
        // Multiplying by 0x10001 copies the shade into red and blue, and 0x10100 copies it into
        // green and blue, so the two fading channels must agree.
        const Colour expected = value > 0 ? shade * 0x10001u + 0xFF00u : shade * 0x10100u + 0xFFu;
        ASSERT_EQ(colour, expected) << "value " << value;
        const double bound = value > 0 ? maximum : minimum;
        // Half a step of tolerance allows for rounding to a whole channel value.
        ASSERT_NEAR(static_cast<double>(shade), 255 - value * 255 / bound, 0.5 + 1e-9) << value;
    }
}

struct ScaleCase
{
    ColourScale scale;
    double value, minimum, maximum;
    Colour expected;
};

// The same positions on every scale: the ends, zero, halfway, a quarter, a
// value too small to leave zero's colour and values beyond the range.
TEST(MetricColorTest, EveryScaleMapsPositionsToItsColours)
{
    constexpr auto kBlueOrange = ColourScale::BlueOrange;
    constexpr auto kGreys = ColourScale::Greys;
    // Past the range a value takes the end colour, so 10 in [-1, 1] matches 3 at maximum 3. 0.999
    // in [-1, 510] stays at zero's colour, and a zero maximum again counts as one.
    const ScaleCase cases[] = {
        {kBlueOrange, 3, -1, 3, 0x00E09000},     {kBlueOrange, -1, -1, 3, 0x00009FE6},
        {kBlueOrange, 0, -1, 3, 0x00FFFFFF},     {kBlueOrange, 1, -1, 2, 0x00F0C880},
        {kBlueOrange, -1, -2, 2, 0x0080CFF3},    {kBlueOrange, 0.25, -1, 1, 0x00F7E3BF},
        {kBlueOrange, -0.25, -1, 1, 0x00BFE7F9}, {kBlueOrange, 0.999, -1, 510, 0x00FFFFFF},
        {kBlueOrange, 10, -1, 1, 0x00E09000},    {kBlueOrange, -10, -1, 1, 0x00009FE6},
        {kBlueOrange, 0.5, -1, 0, 0x00F0C880},   {kGreys, 3, -1, 3, 0x00E0E0E0},
        {kGreys, -1, -1, 3, 0x00767676},         {kGreys, 0, -1, 3, 0x00AAAAAA},
        {kGreys, 1, -1, 2, 0x00C5C5C5},          {kGreys, -1, -2, 2, 0x00909090},
        {kGreys, 0.25, -1, 1, 0x00B8B8B8},       {kGreys, -0.25, -1, 1, 0x009D9D9D},
        {kGreys, 0.999, -1, 510, 0x00AAAAAA},    {kGreys, 10, -1, 1, 0x00E0E0E0},
        {kGreys, -10, -1, 1, 0x00767676},        {kGreys, 0, 0, 0, 0x00AAAAAA},
    };
    for (const ScaleCase& c : cases)
        EXPECT_EQ(ScaleColour(c.scale, c.value, c.minimum, c.maximum), c.expected)
            << ColourScaleName(c.scale) << " at " << c.value << " in [" << c.minimum << ", "
            << c.maximum << "]" << std::hex << " got 0x"
            << ScaleColour(c.scale, c.value, c.minimum, c.maximum);
}

TEST(MetricColorTest, ScaleNamesRoundTrip)
{
    for (const ColourScaleNames& entry : kColourScales) {
        EXPECT_EQ(ColourScaleNamed(entry.name), entry.scale);
        EXPECT_EQ(ColourScaleName(entry.scale), entry.name);
    }
    // Only exact table names are found. This spelling and the empty string give no scale rather
    // than a default.
    EXPECT_EQ(ColourScaleNamed("Green-red"), std::nullopt);
    EXPECT_EQ(ColourScaleNamed(""), std::nullopt);
}

} // namespace
} // namespace quorvel
