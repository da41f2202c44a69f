/*
 * Computes the lag metric for four neighbouring tokens whose windows lie inside the text, and
 * chooses between two kernels at run time. The SSE2 kernel steps each token through
 * WindowStepBoth; the AVX2 kernel forms the same terms with vector max, min and blends. Each
 * kernel keeps eight separate accumulators, so the tokens' sums run independently.
 */
#include "analysis/lag_kernels.h"

#include "analysis/window_step.h"

#include <immintrin.h>

namespace quorvel {

namespace {

// acc + X in extended precision, minus Y, rounded to double.
inline double addThenSubtract(double accumulator, double X, double Y)
{
    // Only the final result is rounded to double, after X is added and Y subtracted in long
    // double, so an X and a nearly equal Y cancel without losing bits to an intermediate rounding.
    return static_cast<double>((static_cast<long double>(accumulator) + X) - Y);
}

// The terms of four window steps at once: lanes {forward, backward} of two
// tokens. Same selection as WindowStep, with blends for the branches.
[[gnu::target("avx2")]] inline void windowTerms(__m256d a, __m256d b, __m256d centre, double* X,
                                                double* Y)
{
    const __m256d top = _mm256_max_pd(_mm256_max_pd(a, b), centre);
    const __m256d bottom = _mm256_min_pd(_mm256_min_pd(a, b), centre);
    const __m256d rising = _mm256_cmp_pd(a, b, _CMP_LT_OQ);
    const __m256d equal = _mm256_cmp_pd(a, b, _CMP_EQ_OQ);
    // Per lane, x is the largest of the three values when a < b and the smallest otherwise, or
    // -0.0 when a == b. y is the opposite extreme, or +0.0 when a == b, because andnot clears
    // every bit.
    const __m256d x =
        _mm256_blendv_pd(_mm256_blendv_pd(bottom, top, rising), _mm256_set1_pd(-0.0), equal);
    const __m256d y = _mm256_andnot_pd(equal, _mm256_blendv_pd(top, bottom, rising));
    _mm256_storeu_pd(X, x);
    _mm256_storeu_pd(Y, y);
}

// {difference, differenceBackwards} of two neighbouring records in one register.
[[gnu::target("avx2")]] inline __m256d pairOf(const TokenRecord* r)
{
    // _mm256_set_m128d takes the high half first, so lanes 0-1 hold r[0]'s difference and
    // differenceBackwards and lanes 2-3 hold r[1]'s. Each 128-bit load needs differenceBackwards
    // to follow difference directly in TokenRecord.
    return _mm256_set_m128d(_mm_loadu_pd(&r[1].difference), _mm_loadu_pd(&r[0].difference));
}

} // namespace

void InsideTokensSse2(TokenRecord* r, std::size_t i, int64_t n)
{
    double M[kInsideGroup] = {}, MR[kInsideGroup] = {};
    __m128d centre[kInsideGroup];
    for (std::size_t t = 0; t < kInsideGroup; ++t)
        centre[t] = _mm_loadu_pd(&r[i + t].difference);
    for (int64_t j = 1; j <= n; ++j)
        for (std::size_t t = 0; t < kInsideGroup; ++t)
            WindowStepBoth(M[t], MR[t], r[i + t - j], r[i + t + j], centre[t]);
    for (std::size_t t = 0; t < kInsideGroup; ++t) {
        r[i + t].metric = M[t];
        r[i + t].metricBackwards = MR[t];
    }
}

[[gnu::target("avx2")]] void InsideTokensAvx2(TokenRecord* r, std::size_t i, int64_t n)
{
    static_assert(kInsideGroup == 4);
    double M[kInsideGroup] = {}, MR[kInsideGroup] = {};
    const __m256d centre01 = pairOf(r + i), centre23 = pairOf(r + i + 2);
    for (int64_t j = 1; j <= n; ++j) {
        const TokenRecord* L = r + i - j;
        const TokenRecord* R = r + i + j;
        const __m256d L01 = pairOf(L), R01 = pairOf(R), L23 = pairOf(L + 2), R23 = pairOf(R + 2);
        // Behind: difference before the token, differenceBackwards after it; ahead the other way.
        alignas(32) double X[8], Y[8];
        // Mask 0b0101 takes lanes 0 and 2, the forward lanes, from the second operand. The first
        // argument gets L's difference and R's differenceBackwards, and the second gets the
        // reverse.
        windowTerms(_mm256_blend_pd(R01, L01, 0b0101), _mm256_blend_pd(L01, R01, 0b0101), centre01,
                    X, Y);
        windowTerms(_mm256_blend_pd(R23, L23, 0b0101), _mm256_blend_pd(L23, R23, 0b0101), centre23,
                    X + 4, Y + 4);
        for (std::size_t t = 0; t < kInsideGroup; ++t) {
            M[t] = addThenSubtract(M[t], X[2 * t], Y[2 * t]);
            MR[t] = addThenSubtract(MR[t], X[2 * t + 1], Y[2 * t + 1]);
        }
    }
    for (std::size_t t = 0; t < kInsideGroup; ++t) {
        r[i + t].metric = M[t];
        r[i + t].metricBackwards = MR[t];
    }
}

InsideKernel BestInsideKernel()
{
    return __builtin_cpu_supports("avx2") ? InsideTokensAvx2 : InsideTokensSse2;
}

} // namespace quorvel
