#pragma once

#include "analysis/analysis.h"

#include <cstdint>
#include <vector>

namespace quorvel {

// One row of a vocabulary-growth table: at sample size s, the types among the
// first s tokens and among the last s, the expected type count E(s) of the
// model (the very double behind the differences) and its standard deviation.
struct GrowthRow
{
    uint32_t size = 0;
    uint32_t observed = 0;
    uint32_t observedBackward = 0;
    double expected = 0;
    double sd = 0;

    bool operator==(const GrowthRow&) const = default;
};

// The sample sizes s_j = ceil(j N / points), j = 1..points, each once and in
// ascending order: every size from 1 to N when points >= N. None for N = 0.
std::vector<uint32_t> GrowthSizes(uint32_t tokenTotal, uint32_t points);

// The growth table of an analysis whose model has been computed, at
// GrowthSizes(N, points); the standard deviations on up to `threads` threads.
std::vector<GrowthRow> GrowthTable(const Analysis& analysis, uint32_t points, unsigned threads);

} // namespace quorvel
