#pragma once

#include "metric_ranges.h"
#include "records.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace quorvel {

// One window step: behind a, ahead b, centre m. Each end is pushed out to the
// centre when the centre lies beyond it; the span is added when the value
// rises from behind to ahead and subtracted when it falls; equal ends add
// nothing. The sum is held in extended precision, the difference rounded once.
inline double WindowStep(double accumulator, double a, double b, double m)
{
    double X, Y;
    if (a < b) {
        X = b > m ? b : m;
        Y = a < m ? a : m;
    } else if (a > b) {
        X = b < m ? b : m;
        Y = a > m ? a : m;
    } else {
        return accumulator;
    }
    return static_cast<double>((static_cast<long double>(accumulator) + X) - Y);
}

// Resets the ranges, converts `lagText` to the lag n (throws EConvertError
// when it does not convert, leaving every metric untouched), then gives every
// token its forward and backward lag metric over n neighbours on each side and
// widens the ranges token by token. n <= 0 gives zero metrics. Neighbour
// indices are clamped to the text, also where i + n passes 2^31.
void ComputeLagMetric(std::span<TInformaceKeSlovu> records, std::u16string_view lagText,
                      MetricRanges& ranges, unsigned threads = 1);

// The same with the lag already converted.
void ComputeLagMetric(std::span<TInformaceKeSlovu> records, int32_t n, MetricRanges& ranges,
                      unsigned threads = 1);

} // namespace quorvel
