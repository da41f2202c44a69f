#pragma once

#include "analysis/metric_ranges.h"
#include "analysis/records.h"

namespace quorvel {

// Which metric the views show, from the two direction boxes.
enum class Direction
{
    None,      // neither box ticked: every value 0, so everything shows white
    Forwards,  // metric
    Backwards, // metricBackwards
    Both,      // metric + metricBackwards
};

// The direction the two boxes select, ticked or not.
Direction DirectionOf(bool forwards, bool backwards);

struct ValueRange
{
    double maximum;
    double minimum;
};

// A token's value under the direction rule; the combined value is summed in
// extended precision and rounded to double.
double MetricValue(const TokenRecord& r, Direction direction);

// The range that goes with MetricValue.
ValueRange MetricRange(const MetricRanges& ranges, Direction direction);

} // namespace quorvel
