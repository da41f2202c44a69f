#include "analysis/metric_colour.h"

#include "analysis/extended_precision.h"

#include <cmath>

namespace quorvel {

namespace {

// 255 - value * 255 / bound in extended precision, rounded to double, then to
// the nearest integer with ties to even: 255 at 0, 0 at the bound. A value
// outside its range (which no caller passes) is held to the ends of the scale.
uint32_t shade(double value, double bound)
{
    const double exact = static_cast<double>(255.0L - (static_cast<long double>(value) * 255.0L) /
                                                          static_cast<long double>(bound));
    // The default rounding mode: to nearest, ties to even.
    const double rounded = std::nearbyint(exact);
    if (!(rounded >= 0))
        return 0;
    if (rounded > 255)
        return 255;
    return static_cast<uint32_t>(rounded);
}

// end + shade * (zero - end) / 255 in each channel, rounded to the nearest
// integer. The quotient is never halfway between two integers (255 is odd),
// so the rounding needs no tie rule. An end channel of 0 or 255 with a zero
// channel of 255 gives the shade itself or 255.
Colour blend(Colour end, Colour zero, uint32_t shade)
{
    Colour result = 0;
    for (int bits = 0; bits < 24; bits += 8) {
        const int from = static_cast<int>(end >> bits & 0xFF);
        const int to = static_cast<int>(zero >> bits & 0xFF);
        const int product = static_cast<int>(shade) * (to - from);
        const int step = product >= 0 ? (2 * product + 255) / 510 : -((-2 * product + 255) / 510);
        result |= static_cast<Colour>(from + step) << bits;
    }
    return result;
}

} // namespace

// Okabe and Ito's "Color Universal Design" palette gives the orange (#E69F00)
// and the hue of the blue: their #0072B2 made lighter, #0090E0, so that black
// type keeps a contrast of 4.5:1 on it (6.1:1; #0072B2 gives 4.05:1). The
// greys keep black type readable: #767676 is
// the darkest grey with a contrast of at least 4.5:1 to it, #E0E0E0 still
// prints apart from the paper, and #AAAAAA lies halfway in lightness.
ScaleAnchors AnchorsOf(ColourScale scale)
{
    switch (scale) {
    case ColourScale::BlueOrange:
        return {0x00009FE6, kWhite, 0x00E09000};
    case ColourScale::Greys:
        return {0x00767676, 0x00AAAAAA, 0x00E0E0E0};
    case ColourScale::GreenRed:
        break;
    }
    return {0x000000FF, kWhite, 0x0000FF00};
}

std::string_view ColourScaleName(ColourScale scale)
{
    for (const ColourScaleNames& entry : kColourScales)
        if (entry.scale == scale)
            return entry.name;
    return kColourScales[0].name;
}

std::optional<ColourScale> ColourScaleNamed(std::string_view name)
{
    for (const ColourScaleNames& entry : kColourScales)
        if (entry.name == name)
            return entry.scale;
    return std::nullopt;
}

Colour ScaleColour(ColourScale scale, double value, double minimum, double maximum)
{
    if (minimum == 0)
        minimum = 1;
    if (maximum == 0)
        maximum = 1;
    const ScaleAnchors anchors = AnchorsOf(scale);
    if (value > 0)
        return blend(anchors.fastest, anchors.zero, shade(value, maximum));
    return blend(anchors.slowest, anchors.zero, shade(value, minimum));
}

Colour MetricColour(double value, double minimum, double maximum)
{
    return ScaleColour(ColourScale::GreenRed, value, minimum, maximum);
}

} // namespace quorvel
