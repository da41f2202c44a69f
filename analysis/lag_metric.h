#pragma once

#include "metric_ranges.h"
#include "records.h"

#include <cstdint>
#include <emmintrin.h>
#include <span>
#include <string_view>

namespace quorvel {

// One window step: behind a, ahead b, centre m. Each end is pushed out to the
// centre when the centre lies beyond it; the span is added when the value
// rises from behind to ahead and subtracted when it falls; equal ends add
// nothing. The sum is held in extended precision, the difference rounded once.
//
// The comparisons follow the text and would defeat any branch predictor, so
// the terms are chosen with SSE masks. For equal ends the terms become -0
// and +0, which leave every accumulator exactly as it was, signed zeros too.
inline double WindowStep(double accumulator, double a, double b, double m)
{
    const __m128d A = _mm_set_sd(a), B = _mm_set_sd(b), M = _mm_set_sd(m);
    const __m128d rising = _mm_cmplt_sd(A, B);
    const __m128d equal = _mm_cmpeq_sd(A, B);
    // _mm_max_sd(x, y) is x > y ? x : y, and _mm_min_sd(x, y) is x < y ? x : y.
    const __m128d ahead = _mm_or_pd(_mm_and_pd(rising, _mm_max_sd(B, M)),
                                    _mm_andnot_pd(rising, _mm_min_sd(B, M)));
    const __m128d behind = _mm_or_pd(_mm_and_pd(rising, _mm_min_sd(A, M)),
                                     _mm_andnot_pd(rising, _mm_max_sd(A, M)));
    const double X = _mm_cvtsd_f64(
        _mm_or_pd(_mm_andnot_pd(equal, ahead), _mm_and_pd(equal, _mm_set_sd(-0.0))));
    const double Y = _mm_cvtsd_f64(_mm_andnot_pd(equal, behind));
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
