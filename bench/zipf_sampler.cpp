#include "bench/zipf_sampler.h"

#include <cmath>
#include <stdexcept>

namespace quorvel::bench {

namespace {

// Each rank's probability times the number of ranks, so that 1 is the average.
std::vector<double> scaledWeights(uint32_t ranks, double exponent)
{
    std::vector<double> w(ranks);
    double sum = 0;
    for (uint32_t r = 0; r < ranks; ++r) {
        w[r] = std::pow(static_cast<double>(r) + 1.0, -exponent);
        sum += w[r];
    }
    for (double& x : w)
        x *= ranks / sum;
    return w;
}

} // namespace

ZipfSampler::ZipfSampler(uint32_t ranks, double exponent) : threshold_(ranks, 1.0), alias_(ranks)
{
    if (ranks == 0)
        throw std::invalid_argument("A Zipf sampler needs at least one rank.");
    std::vector<double> w = scaledWeights(ranks, exponent);
    std::vector<uint32_t> small, large;
    for (uint32_t r = 0; r < ranks; ++r) {
        alias_[r] = r;
        (w[r] < 1.0 ? small : large).push_back(r);
    }
    // Pair every under-full column with an over-full rank that tops it up.
    while (!small.empty() && !large.empty()) {
        const uint32_t s = small.back();
        small.pop_back();
        const uint32_t l = large.back();
        threshold_[s] = w[s];
        alias_[s] = l;
        w[l] = (w[l] + w[s]) - 1.0;
        if (w[l] < 1.0) {
            large.pop_back();
            small.push_back(l);
        }
    }
    // What is left is full up to rounding.
}

uint32_t ZipfSampler::operator()(uint64_t randomWord) const
{
    const auto column = static_cast<uint32_t>(((randomWord >> 32) * threshold_.size()) >> 32);
    const double coin = static_cast<double>(randomWord & 0xFFFFFFFFu) * 0x1p-32;
    return coin < threshold_[column] ? column : alias_[column];
}

} // namespace quorvel::bench
