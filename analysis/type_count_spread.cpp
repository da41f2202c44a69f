#include "analysis/type_count_spread.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

namespace quorvel {

namespace {

using Extended = long double;

constexpr Extended kMinusInfinity = -std::numeric_limits<Extended>::infinity();

// A class whose q is below e^-80 is left out: nothing it touches can reach
// the last bits of a variance.
constexpr Extended kNegligibleLogChance = -80;

// phi(k) for k = 0, 1, ...: log q(k) - k log q(1), with q(k) the chance that
// k given tokens are all left out of a sample of s from N. Each step adds
// log((N - s - t) N / ((N - t)(N - s))) = log1p(-s t / ((N - t)(N - s))).
// Minus infinity once k passes N - s: no sample leaves that many out.
class Phi
{
public:
    Phi(uint32_t N, uint32_t s) : N_(N), s_(s), values_{0} {}

    // phi(0) .. phi(k), all worked out.
    const Extended* upTo(uint32_t k)
    {
        at(k);
        return values_.data();
    }

    Extended at(uint32_t k)
    {
        while (values_.size() <= k) {
            const auto t = static_cast<uint32_t>(values_.size() - 1);
            const Extended last = values_.back();
            values_.push_back(last == kMinusInfinity || t + s_ >= N_
                                  ? kMinusInfinity
                                  : last + std::log1p(-static_cast<Extended>(s_) * t /
                                                      (static_cast<Extended>(N_ - t) *
                                                       static_cast<Extended>(N_ - s_))));
        }
        return values_[k];
    }

private:
    uint32_t N_, s_;
    std::vector<Extended> values_;
};

// The series of -expm1(L) to L^Terms, by Horner's rule: -L (1 + L/2! + ...).
template <int Terms> Extended seriesOfOneMinusExp(Extended L)
{
    constexpr Extended kInverseFactorial[] = {
        1.0L,       1.0L,        1.0L / 2,     1.0L / 6,      1.0L / 24,      1.0L / 120,
        1.0L / 720, 1.0L / 5040, 1.0L / 40320, 1.0L / 362880, 1.0L / 3628800, 1.0L / 39916800,
    }; // 1 / k!
    Extended sum = kInverseFactorial[Terms];
    for (int k = Terms - 1; k >= 1; --k)
        sum = kInverseFactorial[k] + L * sum;
    return -L * sum;
}

// -expm1(L) for -1/16 < L <= 0, with as many terms of its series as leave
// the first one left out below 2^-64 of the sum (the last bit of extended
// precision): L^4 for |L| < 2^-16, L^7 for |L| < 2^-8, else L^11. Along a
// row of pairs |L| only grows, so the choice is well predicted.
Extended oneMinusExpOfSmall(Extended L)
{
    if (L > -0x1p-16L)
        return seriesOfOneMinusExp<4>(L);
    if (L > -0x1p-8L)
        return seriesOfOneMinusExp<7>(L);
    return seriesOfOneMinusExp<11>(L);
}

// Where a pair's L is at most this, q(a + b) is at most 16/17 of q(a) q(b),
// and q(a) q(b) - q(a + b) is taken as it stands: its rounding grows at most
// 17 times, summed over a row too.
constexpr Extended kSeriesLimit = -1.0L / 16;

// q(k) = exp(k log q(1) + phi(k)), each worked out when first asked for.
class Chance
{
public:
    Chance(Phi& phi, Extended logFirst) : phi_(phi), logFirst_(logFirst) {}

    Extended at(uint32_t k)
    {
        if (values_.size() <= k)
            values_.resize(k + 1, -1);
        if (values_[k] < 0)
            values_[k] = std::exp(k * logFirst_ + phi_.at(k));
        return values_[k];
    }

private:
    Phi& phi_;
    Extended logFirst_;
    std::vector<Extended> values_; // -1: not yet worked out
};

struct LiveClass
{
    uint32_t frequency;
    Extended types;
    Extended q;   // chance that all of a type's tokens are left out
    Extended phi; // phi(frequency)
};

} // namespace

TypeCountSpread::TypeCountSpread(std::span<const SpectrumClass> spectrum, uint32_t tokenTotal)
    : N_(tokenTotal)
{
    for (const SpectrumClass& c : spectrum) {
        if (c.frequency == 1)
            hapaxes_ += c.types;
        else if (c.types > 0)
            classes_.push_back({c.frequency, c.types});
    }
    std::sort(classes_.begin(), classes_.end(),
              [](const Class& a, const Class& b) { return a.frequency < b.frequency; });
}

double TypeCountSpread::sd(uint32_t sampleSize) const
{
    const uint32_t N = N_;
    const uint32_t s = sampleSize;
    if (s <= 1 || s >= N)
        return 0; // one token is one type; the whole text holds every type
    // The hapaxes absent are those not drawn among s of N tokens, of which
    // `hapaxes_` are hapaxes: a hypergeometric count.
    const Extended share = static_cast<Extended>(hapaxes_) / N;
    Extended variance = static_cast<Extended>(s) * share * (1 - share) *
                        static_cast<Extended>(N - s) / static_cast<Extended>(N - 1);

    const Extended logFirst = std::log1p(-static_cast<Extended>(s) / N); // log q(1)
    Phi phi(N, s);
    Chance chance(phi, logFirst);
    std::vector<LiveClass> live; // the hapaxes first, as one class for their pairs
    if (hapaxes_ > 0)
        live.push_back({1, static_cast<Extended>(hapaxes_), std::exp(logFirst), 0});
    for (const Class& c : classes_) {
        // q(f) <= q(1)^f: a class is known negligible before phi is summed
        // that far.
        if (c.frequency * logFirst < kNegligibleLogChance)
            break;
        const Extended phiOf = phi.at(c.frequency);
        const Extended logQ = c.frequency * logFirst + phiOf;
        if (!(logQ >= kNegligibleLogChance))
            break; // q only falls with the frequency
        const Extended q = std::exp(logQ);
        variance += c.types * q * -std::expm1(logQ);
        live.push_back({c.frequency, static_cast<Extended>(c.types), q, phiOf});
    }
    if (live.empty())
        return static_cast<double>(std::sqrt(std::max(variance, Extended(0))));
    // Ordered pairs of distinct types, not both hapaxes. phi is worked out
    // for every sum of two live frequencies here, so it grows no more below.
    const Extended* phiOfSum = phi.upTo(2 * live.back().frequency);
    Extended pairs = 0;
    for (std::size_t m = 0; m < live.size(); ++m) {
        const LiveClass& a = live[m];
        // The row's pairs with small L by their series; the others as the
        // difference of q(a) q(b) and q(a + b), summed apart and taken once.
        Extended series = 0, products = 0, together = 0;
        for (std::size_t n = m; n < live.size(); ++n) {
            const LiveClass& b = live[n];
            const Extended weight = n == m ? (a.frequency == 1 ? 0 : (a.types - 1) / 2) : b.types;
            if (weight == 0)
                continue;
            const uint32_t sum = a.frequency + b.frequency;
            const Extended L = phiOfSum[sum] - a.phi - b.phi;
            if (L > kSeriesLimit) {
                series += weight * b.q * oneMinusExpOfSmall(L);
            } else {
                products += weight * b.q;
                together += weight * chance.at(sum);
            }
        }
        pairs += 2 * a.types * (a.q * (series + products) - together);
    }
    const Extended result = variance - pairs;
    return result > 0 ? static_cast<double>(std::sqrt(result)) : 0.0;
}

std::vector<double> TypeCountSpread::sds(std::span<const uint32_t> sampleSizes,
                                         unsigned threads) const
{
    std::vector<double> result(sampleSizes.size());
    const std::size_t workers = std::clamp<std::size_t>(threads, 1, sampleSizes.size());
    // Sizes dealt out in turn: the small ones, which cost the most, are
    // shared evenly.
    const auto work = [&](std::size_t first) {
        for (std::size_t i = first; i < sampleSizes.size(); i += workers)
            result[i] = sd(sampleSizes[i]);
    };
    std::vector<std::jthread> helpers;
    for (std::size_t w = 1; w < workers; ++w)
        helpers.emplace_back(work, w);
    work(0);
    return result;
}

} // namespace quorvel
