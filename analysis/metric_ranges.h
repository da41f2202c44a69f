#pragma once

namespace quorvel {

// The six range fields of the last metric run. They hold 0 until the first
// run; every run resets them (maxima 0, minima 1e13) and widens them token by
// token, so a maximum never falls below 0 and a minimum never rises above 1e13.
struct MetricRanges
{
    static constexpr double kResetMinimum = 1e13;

    double MaxHodnotaMetriky = 0;
    double MaxHodnotaMetrikyRev = 0;
    double MinHodnotaMetriky = 0;
    double MinHodnotaMetrikyRev = 0;
    double MinHodnotaMetrikyDohromady = 0;
    double MaxHodnotaMetrikyDohromady = 0;

    void reset();
    // Widens the ranges with one token's metrics; every test is strict.
    void update(double Metrika, double MetrikaRev);
};

} // namespace quorvel
