#pragma once

#include <cstdint>

namespace quorvel {

// A colour laid out 0x00BBGGRR, red in the low byte.
using Colour = uint32_t;

constexpr Colour kWhite = 0x00FFFFFF;
constexpr Colour kBlack = 0x00000000;

// The background colour of a metric value within its range: positive values
// shade from white to pure green at the maximum, zero and negative ones from
// white to pure red at the minimum; each side scales against its own bound.
Colour MetricColour(double value, double minimum, double maximum);

} // namespace quorvel
