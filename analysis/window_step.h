#pragma once

#include "analysis/extended_precision.h"
#include "analysis/records.h"

#include <cstddef>
#include <emmintrin.h>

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
    const __m128d ahead =
        _mm_or_pd(_mm_and_pd(rising, _mm_max_sd(B, M)), _mm_andnot_pd(rising, _mm_min_sd(B, M)));
    const __m128d behind =
        _mm_or_pd(_mm_and_pd(rising, _mm_min_sd(A, M)), _mm_andnot_pd(rising, _mm_max_sd(A, M)));
    const double X =
        _mm_cvtsd_f64(_mm_or_pd(_mm_andnot_pd(equal, ahead), _mm_and_pd(equal, _mm_set_sd(-0.0))));
    const double Y = _mm_cvtsd_f64(_mm_andnot_pd(equal, behind));
    return static_cast<double>((static_cast<long double>(accumulator) + X) - Y);
}

// The forward and the backward window step of one offset at once, for
// neighbours L (before the token) and R (after it): lane 0 steps metric with
// behind difference[L] and ahead difference[R], lane 1 metricBackwards with behind
// differenceBackwards[R] and ahead differenceBackwards[L]. `centre` holds the token's own
// difference and differenceBackwards. Bit for bit the same as two calls of WindowStep.
inline void WindowStepBoth(double& metric, double& metricBackwards, const TokenRecord& L,
                           const TokenRecord& R, __m128d centre)
{
    static_assert(offsetof(TokenRecord, differenceBackwards) ==
                  offsetof(TokenRecord, difference) + 8);
    const __m128d atL = _mm_loadu_pd(&L.difference); // {difference[L], differenceBackwards[L]}
    const __m128d atR = _mm_loadu_pd(&R.difference);
    const __m128d a = _mm_move_sd(atR, atL); // behind: {difference[L], differenceBackwards[R]}
    const __m128d b = _mm_move_sd(atL, atR); // ahead:  {difference[R], differenceBackwards[L]}
    // With p the lower and q the higher end, the rising step adds
    // max(q, m) - min(p, m) and the falling one subtracts it.
    const __m128d top = _mm_max_pd(_mm_max_pd(a, b), centre);
    const __m128d bottom = _mm_min_pd(_mm_min_pd(a, b), centre);
    const __m128d rising = _mm_cmplt_pd(a, b);
    const __m128d equal = _mm_cmpeq_pd(a, b);
    const __m128d swap = _mm_and_pd(_mm_xor_pd(top, bottom), rising);
    const __m128d X = _mm_or_pd(_mm_andnot_pd(equal, _mm_xor_pd(bottom, swap)),
                                _mm_and_pd(equal, _mm_set1_pd(-0.0)));
    const __m128d Y = _mm_andnot_pd(equal, _mm_xor_pd(top, swap));
    alignas(16) double x[2], y[2];
    _mm_store_pd(x, X);
    _mm_store_pd(y, Y);
    metric = static_cast<double>((static_cast<long double>(metric) + x[0]) - y[0]);
    metricBackwards =
        static_cast<double>((static_cast<long double>(metricBackwards) + x[1]) - y[1]);
}

} // namespace quorvel
