#include "analysis/metric_colour.h"

#include "analysis/extended_precision.h"

#include <cmath>

namespace quorvel {

namespace {

// 255 - value * 255 / bound in extended precision, rounded to double, then to
// the nearest integer with ties to even. A value outside its range (which no
// caller passes) is held to the ends of the scale.
uint32_t shade(double value, double bound)
{
    const double x = static_cast<double>(255.0L - (static_cast<long double>(value) * 255.0L) /
                                                      static_cast<long double>(bound));
    const double X = std::nearbyint(x); // the default rounding mode: to nearest, ties to even
    if (!(X >= 0))
        return 0;
    if (X > 255)
        return 255;
    return static_cast<uint32_t>(X);
}

} // namespace

Colour MetricColour(double value, double minimum, double maximum)
{
    if (minimum == 0)
        minimum = 1;
    if (maximum == 0)
        maximum = 1;
    if (value > 0)
        return shade(value, maximum) * 0x10001u + 0xFF00u;
    return shade(value, minimum) * 0x10100u + 0xFFu;
}

} // namespace quorvel
