#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvel {

// A colour laid out 0x00BBGGRR, red in the low byte.
using Colour = uint32_t;

constexpr Colour kWhite = 0x00FFFFFF;
constexpr Colour kBlack = 0x00000000;

// The scales a metric value can be shown on.
enum class ColourScale
{
    GreenRed,   // slower growth red, faster green, white between
    BlueOrange, // slower orange, faster blue, white between; colour-blind safe
    Greys,      // slower darker, faster lighter; for monochrome printers
};

// The three anchors of a scale: the colour at the minimum, at 0 and at the
// maximum.
struct ScaleAnchors
{
    Colour slowest;
    Colour zero;
    Colour fastest;
};

ScaleAnchors AnchorsOf(ColourScale scale);

// Every scale with its command-line name and its caption in the window, each
// at the position of its enum value.
struct ColourScaleNames
{
    ColourScale scale;
    std::string_view name;
    std::string_view caption; // UTF-8
};
inline constexpr std::array<ColourScaleNames, 3> kColourScales{{
    {ColourScale::GreenRed, "green-red", "Green\u2013red"},
    {ColourScale::BlueOrange, "blue-orange", "Blue\u2013orange (colour-blind safe)"},
    {ColourScale::Greys, "greys", "Greys (print)"},
}};
static_assert(kColourScales[0].scale == ColourScale::GreenRed &&
              kColourScales[1].scale == ColourScale::BlueOrange &&
              kColourScales[2].scale == ColourScale::Greys);

std::string_view ColourScaleName(ColourScale scale);
std::optional<ColourScale> ColourScaleNamed(std::string_view name);

// The background colour of a metric value within its range on `scale`: a
// positive value lies between the zero colour and the fastest one, scaled
// against the maximum; zero and negative ones between the zero colour and the
// slowest, scaled against the minimum. The position is the same on every
// scale; on green-red it is the pure green or red channel itself.
Colour ScaleColour(ColourScale scale, double value, double minimum, double maximum);

// The green-red scale.
Colour MetricColour(double value, double minimum, double maximum);

} // namespace quorvel
