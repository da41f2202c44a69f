#pragma once

#include "analysis/analysis.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quorvel {

// One pixel column of the growth chart: a run of consecutive tokens, with
// what the chart draws of them. The observed type counts are monotone along
// the text, so a column's first and last tokens give their extremes; the
// differences are not, and a column keeps their minimum and maximum.
struct GrowthColumn
{
    uint32_t first = 0; // the column's first token
    uint32_t end = 0;   // one past its last token
    double differenceMinimum = 0;
    double differenceMaximum = 0;
    double backwardDifferenceMinimum = 0;
    double backwardDifferenceMaximum = 0;
};

// The text's tokens cut into min(columns, N) runs of nearly equal length:
// run j covers [ceil(j N / G), ceil((j + 1) N / G)), so run j ends at sample
// size GrowthSizes(N, G)[j]. None for a text without tokens.
std::vector<GrowthColumn> GrowthColumns(const TokenList& tokens, uint32_t columns);

// The standard deviation of the type count at sample sizes spread over the
// text, read at any size by straight lines between them (exact at the sizes
// themselves, 0 at 0 and at N).
class SpreadCurve
{
public:
    SpreadCurve() = default;
    // The deviations at GrowthSizes(N, points), on `threads` threads.
    SpreadCurve(const Analysis& analysis, uint32_t points, unsigned threads);

    double at(double sampleSize) const;
    uint32_t points() const { return static_cast<uint32_t>(sizes_.size()); }
    double maximum() const { return maximum_; }

private:
    std::vector<uint32_t> sizes_; // ascending, from 0 to N
    std::vector<double> sds_;
    double maximum_ = 0;
};

// What the chart says about one token: the counts read forwards and
// backwards, the model's expectations and their spread.
struct TokenGrowth
{
    uint32_t index = 0;
    uint32_t observed = 0;         // types among tokens 0..index
    uint32_t observedBackward = 0; // types among tokens index..N-1
    double expected = 0;           // E(index + 1)
    double expectedBackward = 0;   // E(N - index)
    double sd = 0;                 // SD(index + 1)
    double sdBackward = 0;         // SD(N - index)

    // (observed - expected) / sd; nothing where the spread is 0.
    std::optional<double> z() const;
    std::optional<double> zBackward() const;
};

// The figures of token `index` of an analysis whose model has been computed;
// the deviations exact, not read off a curve.
TokenGrowth GrowthOfToken(const Analysis& analysis, uint32_t index);

// The token under editor position `position`: the last token that starts at
// or before it, or the first token when it lies before them all; 0 for a
// text without tokens.
uint32_t TokenAtPosition(std::span<const TokenRecord> tokens, int64_t position);

} // namespace quorvel
