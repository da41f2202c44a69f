/*
 * Turns the two direction boxes into a Direction. For that Direction, it picks a token's metric
 * and the matching maximum and minimum range. None gives zero for both.
 */
#include "analysis/direction.h"

#include "analysis/extended_precision.h"

namespace quorvel {

Direction DirectionOf(bool forwards, bool backwards)
{
    if (forwards && backwards)
        return Direction::Both;
    if (forwards)
        return Direction::Forwards;
    if (backwards)
        return Direction::Backwards;
    return Direction::None;
}

double MetricValue(const TokenRecord& r, Direction direction)
{
    switch (direction) {
    case Direction::Forwards:
        return r.metric;
    case Direction::Backwards:
        return r.metricBackwards;
    case Direction::Both:
        // Both values are added in 80-bit long double and rounded to double once.
        return static_cast<double>(static_cast<long double>(r.metric) + r.metricBackwards);
    case Direction::None:
        break;
    }
    // None, and any value outside the enum, reaches this point and yields 0.
    return 0;
}

ValueRange MetricRange(const MetricRanges& ranges, Direction direction)
{
    switch (direction) {
    case Direction::Forwards:
        // ValueRange lists the maximum first, so max comes before min.
        return {ranges.maxForwards, ranges.minForwards};
    case Direction::Backwards:
        return {ranges.maxBackwards, ranges.minBackwards};
    case Direction::Both:
        return {ranges.maxCombined, ranges.minCombined};
    case Direction::None:
        break;
    }
    return {0, 0};
}

} // namespace quorvel
