#include "analysis/type_count_spread.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace quorvel {

namespace {

using Extended = long double;

// log q(k) for k = 0 .. kMax: the chance that k given tokens are all left
// out of a sample of s from N, q(k) = prod_{t<k} (N - s - t) / (N - t); minus
// infinity once k passes N - s.
std::vector<Extended> logChancesLeftOut(uint32_t N, uint32_t s, uint32_t kMax)
{
    std::vector<Extended> logq(static_cast<std::size_t>(kMax) + 1);
    Extended sum = 0;
    for (uint32_t k = 0; k <= kMax; ++k) {
        logq[k] = sum;
        if (std::isinf(sum))
            continue;
        // At k = N - s the factor is 0: no more than N - s tokens can be left out.
        sum = k + s < N ? sum + std::log1p(-static_cast<Extended>(s) / static_cast<Extended>(N - k))
                        : -std::numeric_limits<Extended>::infinity();
    }
    return logq;
}

// q(a) q(b) - q(a + b) >= 0, the covariance of two types' absences with its
// sign turned, for frequencies a and b.
Extended pairTerm(const std::vector<Extended>& logq, uint32_t a, uint32_t b)
{
    const Extended logA = logq[a];
    const Extended logB = logq[b];
    if (std::isinf(logA) || std::isinf(logB))
        return 0; // one of them is never absent
    const Extended L = logq[a + b] - logA - logB;
    return std::exp(logA + logB) * -std::expm1(L);
}

} // namespace

double TypeCountSd(std::span<const SpectrumClass> spectrum, uint32_t tokenTotal,
                   uint32_t sampleSize)
{
    const uint32_t N = tokenTotal;
    const uint32_t s = sampleSize;
    if (s <= 1 || s >= N)
        return 0; // one token is one type; the whole text holds every type
    uint32_t maxFrequency = 0;
    for (const SpectrumClass& c : spectrum)
        maxFrequency = std::max(maxFrequency, c.frequency);
    const std::vector<Extended> logq = logChancesLeftOut(N, s, 2 * maxFrequency);

    Extended variance = 0;
    Extended covariances = 0;
    for (const SpectrumClass& m : spectrum) {
        const Extended typesM = m.types;
        if (m.frequency == 1) {
            // The hapaxes absent are those not drawn among s of N tokens, of
            // which typesM are hapaxes: a hypergeometric count.
            const Extended share = typesM / N;
            variance += static_cast<Extended>(s) * share * (1 - share) *
                        static_cast<Extended>(N - s) / static_cast<Extended>(N - 1);
        } else {
            const Extended logQ = logq[m.frequency];
            variance += typesM * std::exp(logQ) * -std::expm1(logQ);
        }
        for (const SpectrumClass& n : spectrum) {
            if (m.frequency == 1 && n.frequency == 1)
                continue; // within the closed form above
            const Extended pairs =
                typesM * (&n == &m ? typesM - 1 : static_cast<Extended>(n.types));
            if (pairs > 0)
                covariances += pairs * pairTerm(logq, m.frequency, n.frequency);
        }
    }
    const Extended result = variance - covariances;
    return result > 0 ? static_cast<double>(std::sqrt(result)) : 0.0;
}

} // namespace quorvel
