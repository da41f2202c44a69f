// The colour scales as readers with a colour-vision deficiency see them,
// simulated with the matrices of Machado, Oliveira and Fernandes (2009) at
// full severity, applied to linear RGB. Differences are CIE 1976 ΔE*ab.
#include "analysis/metric_colour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Triple = std::array<double, 3>;

struct Deficiency
{
    const char* name;
    Matrix matrix;
};

constexpr Deficiency kDeficiencies[] = {
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

constexpr Matrix kNormalVision{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

double linearChannel(Colour colour, int bits)
{
    const double c = (colour >> bits & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIELAB under D65 of a colour as seen through `matrix`.
Triple seenAsLab(Colour colour, const Matrix& matrix)
{
    const Triple rgb{linearChannel(colour, 0), linearChannel(colour, 8), linearChannel(colour, 16)};
    Triple seen{};
    for (int i = 0; i < 3; ++i)
        seen[i] = std::clamp(matrix[i][0] * rgb[0] + matrix[i][1] * rgb[1] + matrix[i][2] * rgb[2],
                             0.0, 1.0);
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
    const auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double difference(Colour a, Colour b, const Matrix& matrix)
{
    const Triple p = seenAsLab(a, matrix), q = seenAsLab(b, matrix);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// The least difference between the slower and the faster colour at the same
// distance from zero, over the outer three quarters of the scale.
double leastSlowerFasterDifference(ColourScale scale, const Matrix& matrix)
{
    double least = 1e9;
    for (int step = 25; step <= 100; ++step) {
        const double position = step / 100.0;
        least = std::min(least, difference(ScaleColour(scale, -position, -1, 1),
                                           ScaleColour(scale, position, -1, 1), matrix));
    }
    return least;
}

TEST(ColourVisionTest, BlueOrangeSidesStayApartUnderEveryDeficiency)
{
    for (const Deficiency& d : kDeficiencies) {
        EXPECT_GT(leastSlowerFasterDifference(ColourScale::BlueOrange, d.matrix), 25) << d.name;
        // Both ends also stand out from the white of zero.
        const Colour zero = ScaleColour(ColourScale::BlueOrange, 0, -1, 1);
        EXPECT_GT(difference(ScaleColour(ColourScale::BlueOrange, -1, -1, 1), zero, d.matrix), 40)
            << d.name;
        EXPECT_GT(difference(ScaleColour(ColourScale::BlueOrange, 1, -1, 1), zero, d.matrix), 40)
            << d.name;
    }
}

// WCAG 2 contrast of black type on `colour`: (L + 0.05) / 0.05, L the
// relative luminance.
double contrastOfBlackOn(Colour colour)
{
    const double luminance = 0.2126 * linearChannel(colour, 0) + 0.7152 * linearChannel(colour, 8) +
                             0.0722 * linearChannel(colour, 16);
    return (luminance + 0.05) / 0.05;
}

TEST(ColourVisionTest, BlackTypeStaysReadableOnEveryColourOfEveryScale)
{
    for (const ColourScaleNames& scale : kColourScales) {
        double least = 1e9;
        for (int step = -100; step <= 100; ++step)
            least =
                std::min(least, contrastOfBlackOn(ScaleColour(scale.scale, step / 100.0, -1, 1)));
        EXPECT_GE(least, 4.5) << scale.name;
    }
    // The check can tell: Okabe and Ito's own blue is too dark for black type.
    EXPECT_LT(contrastOfBlackOn(0x00B27200), 4.5);
}

// The check can tell: green and red run together for a deuteranope, which is
// why the other scale exists.
TEST(ColourVisionTest, GreenRedSidesRunTogetherUnderDeuteranopia)
{
    EXPECT_LT(leastSlowerFasterDifference(ColourScale::GreenRed, kDeficiencies[1].matrix), 25);
    EXPECT_GT(leastSlowerFasterDifference(ColourScale::GreenRed, kNormalVision), 25);
}

// Greys: lightness rises with the value over the whole range, and the
// fastest grey still prints visibly apart from white paper.
TEST(ColourVisionTest, GreysGetLighterWithFasterGrowthAndStayOffWhite)
{
    double previous = -1;
    for (int step = -100; step <= 100; ++step) {
        const Colour colour = ScaleColour(ColourScale::Greys, step / 100.0, -1, 1);
        const double lightness = seenAsLab(colour, kNormalVision)[0];
        EXPECT_GE(lightness, previous) << "at " << step / 100.0;
        previous = lightness;
    }
    const double fastest = seenAsLab(ScaleColour(ColourScale::Greys, 1, -1, 1), kNormalVision)[0];
    const double slowest = seenAsLab(ScaleColour(ColourScale::Greys, -1, -1, 1), kNormalVision)[0];
    EXPECT_LT(fastest, 92);
    EXPECT_GT(fastest - slowest, 35);
}

} // namespace
} // namespace quorvel
