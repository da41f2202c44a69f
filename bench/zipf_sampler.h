#pragma once

#include <cstdint>
#include <vector>

namespace quorvel::bench {

// Draws ranks 0 .. ranks-1 with probability proportional to 1 / (rank+1)^exponent,
// in constant time per draw (Vose's alias method). The draw is a pure function
// of one 64-bit random word, so a seeded generator gives the same ranks on
// every platform.
class ZipfSampler
{
public:
    ZipfSampler(uint32_t ranks, double exponent);

    uint32_t operator()(uint64_t randomWord) const;
    uint32_t ranks() const { return static_cast<uint32_t>(threshold_.size()); }

private:
    std::vector<double> threshold_; // keep the column when the coin falls below this
    std::vector<uint32_t> alias_;   // the other rank of the column
};

} // namespace quorvel::bench
