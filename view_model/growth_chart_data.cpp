/*
 * Builds what the growth chart draws: per-column extremes of the forward and backward differences,
 * a curve of the type-count spread that can be read at any sample size, and the exact figures of
 * one token. GrowthColumns and SpreadCurve both cut the text with GrowthSizes, so with equal
 * counts the curve's points fall on the column ends.
 */
#include "view_model/growth_chart_data.h"

#include "analysis/growth_table.h"
#include "analysis/type_count_spread.h"

#include <algorithm>

namespace quorvel {

std::vector<GrowthColumn> GrowthColumns(const TokenList& tokens, uint32_t columns)
{
    const auto n = static_cast<uint32_t>(tokens.size());
    const std::vector<uint32_t> ends = GrowthSizes(n, columns);
    std::vector<GrowthColumn> result;
    result.reserve(ends.size());
    const std::span<const TokenRecord> records = tokens.records();
    uint32_t first = 0;
    for (const uint32_t end : ends) {
        // Each column starts where the last one ended, so the columns tile the tokens in order;
        // its first record seeds both minimum and maximum, so no sentinel value is needed.
        GrowthColumn column{first,
                            end,
                            records[first].difference,
                            records[first].difference,
                            records[first].differenceBackwards,
                            records[first].differenceBackwards};
        for (uint32_t i = first + 1; i < end; ++i) {
            const TokenRecord& r = records[i];
            column.differenceMinimum = std::min(column.differenceMinimum, r.difference);
            column.differenceMaximum = std::max(column.differenceMaximum, r.difference);
            column.backwardDifferenceMinimum =
                std::min(column.backwardDifferenceMinimum, r.differenceBackwards);
            column.backwardDifferenceMaximum =
                std::max(column.backwardDifferenceMaximum, r.differenceBackwards);
        }
        result.push_back(column);
        first = end;
    }
    return result;
}

SpreadCurve::SpreadCurve(const Analysis& analysis, uint32_t points, unsigned threads)
{
    const auto n = static_cast<uint32_t>(analysis.tokens().size());
    if (n == 0)
        return;
    const std::vector<uint32_t> sizes = GrowthSizes(n, points);
    const std::vector<double> sds =
        TypeCountSpread(analysis.spectrum().classes, n).sds(sizes, threads);
    sizes_.reserve(sizes.size() + 1);
    sds_.reserve(sizes.size() + 1);
    // The leading point (size 0, deviation 0) lets at() draw a line below the first computed size;
    // it also keeps maximum_ at 0 or above.
    sizes_.push_back(0);
    sds_.push_back(0);
    sizes_.insert(sizes_.end(), sizes.begin(), sizes.end());
    sds_.insert(sds_.end(), sds.begin(), sds.end());
    maximum_ = *std::max_element(sds_.begin(), sds_.end());
}

double SpreadCurve::at(double sampleSize) const
{
    // Fewer than two points means there is no curve; outside the open range (0, N) the value is 0,
    // as at both ends.
    if (sizes_.size() < 2 || sampleSize <= 0 || sampleSize >= sizes_.back())
        return 0;
    // Here sampleSize > sizes_[0] = 0 and < sizes_.back(), so i lies in [1, size - 1]. For
    // example, sizes {0, 10, 20}, sds {0, 2, 3} and sampleSize 15 give i = 2, t = 0.5 and 2.5.
    const auto after = std::upper_bound(sizes_.begin(), sizes_.end(), sampleSize);
    const auto i = static_cast<std::size_t>(after - sizes_.begin());
    const double x0 = sizes_[i - 1], x1 = sizes_[i];
    const double t = (sampleSize - x0) / (x1 - x0);
    return sds_[i - 1] + t * (sds_[i] - sds_[i - 1]);
}

std::optional<double> TokenGrowth::z() const
{
    // A spread of 0 or less gives no z instead of a division by zero.
    if (sd <= 0)
        return std::nullopt;
    return (observed - expected) / sd;
}

std::optional<double> TokenGrowth::zBackward() const
{
    if (sdBackward <= 0)
        return std::nullopt;
    return (observedBackward - expectedBackward) / sdBackward;
}

TokenGrowth GrowthOfToken(const Analysis& analysis, uint32_t index)
{
    const auto n = static_cast<uint32_t>(analysis.tokens().size());
    const TokenRecord& r = analysis.tokens().record(index);
    // expected() is indexed by sample size minus one: with N = 16 and index 3, forwards reads
    // expected[3] (size 4) and backwards reads expected[12] (size 13).
    const TypeCountSpread spread(analysis.spectrum().classes, n);
    return {index,
            r.typesSoFar,
            r.typesFromEnd,
            analysis.expected()[index],
            analysis.expected()[n - index - 1],
            spread.sd(index + 1),
            spread.sd(n - index)};
}

uint32_t TokenAtPosition(std::span<const TokenRecord> tokens, int64_t position)
{
    if (tokens.empty())
        return 0;
    // Relies on positions ascending. With positions {0, 4, 8} and position 5, after points at the
    // token at 8, which gives token 1.
    const auto after = std::partition_point(tokens.begin(), tokens.end(), [&](const auto& r) {
        return static_cast<int64_t>(r.position) <= position;
    });
    if (after == tokens.begin())
        return 0;
    return static_cast<uint32_t>(after - tokens.begin() - 1);
}

} // namespace quorvel
