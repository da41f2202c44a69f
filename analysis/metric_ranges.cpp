#include "metric_ranges.h"

#include "extended_precision.h"

namespace quorvel {

void MetricRanges::reset()
{
    MaxHodnotaMetriky = 0;
    MinHodnotaMetriky = kResetMinimum;
    MaxHodnotaMetrikyRev = 0;
    MinHodnotaMetrikyRev = kResetMinimum;
    MaxHodnotaMetrikyDohromady = 0;
    MinHodnotaMetrikyDohromady = kResetMinimum;
}

void MetricRanges::update(double Metrika, double MetrikaRev)
{
    if (Metrika > MaxHodnotaMetriky)
        MaxHodnotaMetriky = Metrika;
    if (Metrika < MinHodnotaMetriky)
        MinHodnotaMetriky = Metrika;
    if (MetrikaRev > MaxHodnotaMetrikyRev)
        MaxHodnotaMetrikyRev = MetrikaRev;
    if (MetrikaRev < MinHodnotaMetrikyRev)
        MinHodnotaMetrikyRev = MetrikaRev;
    // The sum is compared in extended precision and stored rounded.
    const long double S = static_cast<long double>(Metrika) + MetrikaRev;
    if (S > MaxHodnotaMetrikyDohromady)
        MaxHodnotaMetrikyDohromady = static_cast<double>(S);
    if (S < MinHodnotaMetrikyDohromady)
        MinHodnotaMetrikyDohromady = static_cast<double>(S);
}

} // namespace quorvel
