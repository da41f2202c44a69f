/*
 * Keeps the lowest and highest forward, backward and combined lag metric seen in one run. Call
 * reset() once before the run, then update() once per token.
 */
#include "analysis/metric_ranges.h"

#include "analysis/extended_precision.h"

namespace quorvel {

void MetricRanges::reset()
{
    // Maxima start at 0 and minima at 1e13. A run whose metrics are all negative therefore keeps
    // its maxima at 0.
    maxForwards = 0;
    minForwards = kResetMinimum;
    maxBackwards = 0;
    minBackwards = kResetMinimum;
    maxCombined = 0;
    minCombined = kResetMinimum;
}

void MetricRanges::update(double metric, double metricBackwards)
{
    if (metric > maxForwards)
        maxForwards = metric;
    if (metric < minForwards)
        minForwards = metric;
    if (metricBackwards > maxBackwards)
        maxBackwards = metricBackwards;
    if (metricBackwards < minBackwards)
        minBackwards = metricBackwards;
    // The sum is compared in extended precision and stored rounded.
    const long double sum = static_cast<long double>(metric) + metricBackwards;
    if (sum > maxCombined)
        maxCombined = static_cast<double>(sum);
    if (sum < minCombined)
        minCombined = static_cast<double>(sum);
}

} // namespace quorvel
