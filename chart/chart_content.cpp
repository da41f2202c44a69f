/*
 * Computes the vertical ranges of the chart's two panes from the analysis, the pixel columns and
 * the spread curve. Both ranges return fixed values when chartable() is false, so they never read
 * the token records of an empty or stale analysis.
 */
#include "chart/chart_content.h"

#include <algorithm>

namespace quorvel {

namespace {

// A little room above and below the curves.
AxisRange padded(double low, double high)
{
    // The room is 5% of the span on each side. A flat or reversed range gets ±1 instead, so the
    // pane never has a zero span.
    const double room = (high - low) * 0.05;
    if (room <= 0)
        return {low - 1, high + 1};
    return {low - room, high + room};
}

} // namespace

AxisRange ChartContent::typeRange() const
{
    if (!chartable())
        return {0, 1};
    const uint32_t n = tokenTotal();
    double high = analysis->tokens().record(0).typesFromEnd; // every type of the text
    for (const GrowthColumn& column : columns) {
        const uint32_t size = column.end;
        // Each column adds the top of the forward band at its end size. With the backward curves
        // shown, it also adds the top of the backward band at size n - first.
        high = std::max(high, expected(size) + 2 * spread.at(size));
        if (backwardShown)
            high = std::max(high, expected(n - column.first) + 2 * spread.at(n - column.first));
    }
    // The pane always starts at zero and gets 5% headroom above its highest point.
    return {0, high * 1.05};
}

AxisRange ChartContent::differenceRange() const
{
    if (!chartable())
        return {-1, 1};
    // The range starts from the zero band's extent, so both bands fit even when every observed
    // difference stays inside them.
    const double band = 2 * spread.maximum();
    double low = -band, high = band;
    for (const GrowthColumn& column : columns) {
        low = std::min(low, column.differenceMinimum);
        high = std::max(high, column.differenceMaximum);
        if (backwardShown) {
            low = std::min(low, column.backwardDifferenceMinimum);
            high = std::max(high, column.backwardDifferenceMaximum);
        }
    }
    return padded(low, high);
}

} // namespace quorvel
