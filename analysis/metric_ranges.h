#pragma once

namespace quorvel {

// The six range fields of the last metric run. They hold 0 until the first
// run; every run resets them (maxima 0, minima 1e13) and widens them token by
// token, so a maximum never falls below 0 and a minimum never rises above 1e13.
struct MetricRanges
{
    static constexpr double kResetMinimum = 1e13;

    double maxForwards = 0;
    double maxBackwards = 0;
    double minForwards = 0;
    double minBackwards = 0;
    double minCombined = 0;
    double maxCombined = 0;

    void reset();
    // Widens the ranges with one token's metrics; every test is strict.
    void update(double metric, double metricBackwards);
};

} // namespace quorvel
