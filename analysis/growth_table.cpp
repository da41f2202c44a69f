/*
 * Builds the vocabulary-growth table. GrowthSizes picks the sample sizes, and TypeCountSpread
 * gives all their standard deviations in one call. Each row then reads the forward and backward
 * type counts from the token records and E(s) from the model's expectations.
 */
#include "analysis/growth_table.h"

#include "analysis/type_count_spread.h"

namespace quorvel {

std::vector<uint32_t> GrowthSizes(uint32_t tokenTotal, uint32_t points)
{
    std::vector<uint32_t> sizes;
    if (tokenTotal == 0 || points == 0)
        return sizes;
    if (points >= tokenTotal) {
        for (uint32_t s = 1; s <= tokenTotal; ++s)
            sizes.push_back(s);
        return sizes;
    }
    const uint64_t n = tokenTotal;
    for (uint64_t j = 1; j <= points; ++j) {
        // Rounds j*N/points up, working in 64 bits so that j*N cannot overflow. For example, N =
        // 10 and points = 4 give the sizes 3, 5, 8 and 10.
        const auto s = static_cast<uint32_t>((j * n + points - 1) / points);
        if (sizes.empty() || s != sizes.back())
            sizes.push_back(s);
    }
    return sizes;
}

std::vector<GrowthRow> GrowthTable(const Analysis& analysis, uint32_t points, unsigned threads)
{
    const auto n = static_cast<uint32_t>(analysis.tokens().size());
    const std::vector<uint32_t> sizes = GrowthSizes(n, points);
    const std::vector<double> sds =
        TypeCountSpread(analysis.spectrum().classes, n).sds(sizes, threads);
    std::vector<GrowthRow> rows;
    rows.reserve(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const uint32_t s = sizes[i];
        // record(s - 1) is the s-th token, whose typesSoFar covers the first s tokens; record(n -
        // s) is where the last s tokens begin.
        rows.push_back({s, analysis.tokens().record(s - 1).typesSoFar,
                        analysis.tokens().record(n - s).typesFromEnd, analysis.expected()[s - 1],
                        sds[i]});
    }
    return rows;
}

} // namespace quorvel
