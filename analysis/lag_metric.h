#pragma once

#include "lag_kernels.h"
#include "metric_ranges.h"
#include "records.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace quorvel {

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

// The same with a chosen inner loop, for tests.
void ComputeLagMetric(std::span<TInformaceKeSlovu> records, int32_t n, MetricRanges& ranges,
                      unsigned threads, InsideKernel inside);

} // namespace quorvel
