/*
 * Computes the standard deviation of the number of distinct types in a sample of s of the n
 * tokens, drawn without replacement. q(k) is the chance that k given tokens all miss the sample.
 * Each type adds its absence variance q(1 - q), and each other type adds a covariance q(f_a + f_b)
 * - q(f_a) q(f_b).
 */
#include "analysis/tests/spread_reference.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quorvel::testing {

// Var = sum_i q_i (1 - q_i) + sum_{i != j} (q_ij - q_i q_j), q from products.
long double quadrupleSd(std::span<const SpectrumClass> spectrum, uint32_t n, uint32_t s)
{
    using Quad = __float128;
    uint32_t maxFrequency = 0;
    for (const SpectrumClass& c : spectrum)
        maxFrequency = std::max(maxFrequency, c.frequency);
    // The table holds 2 * maxFrequency + 1 entries because the pair terms look up the sum of two
    // frequencies.
    std::vector<Quad> chance(2 * maxFrequency + 1); // q(k), k tokens all left out
    chance[0] = 1;
    for (uint32_t k = 1; k < chance.size(); ++k)
        chance[k] = k > n ? 0
                          : chance[k - 1] * static_cast<Quad>(static_cast<int64_t>(n) - s - k + 1) /
                                static_cast<Quad>(n - k + 1);
    const auto q = [&](uint32_t k) { return std::max(chance[k], Quad(0)); };
    Quad variance = 0;
    for (const SpectrumClass& a : spectrum) {
        const Quad qa = q(a.frequency);
        variance += static_cast<Quad>(a.types) * qa * (1 - qa);
        for (const SpectrumClass& b : spectrum) {
            const Quad pairs =
                static_cast<Quad>(a.types) * (&a == &b ? a.types - 1.0 : Quad(b.types));
            variance += pairs * (q(a.frequency + b.frequency) - qa * q(b.frequency));
        }
    }
    // Rounding can leave the sum at or below zero, which is returned as zero.
    return variance > 0 ? std::sqrt(static_cast<long double>(variance)) : 0.0L;
}

} // namespace quorvel::testing
