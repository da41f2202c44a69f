#include "analysis/lexical_indices.h"

#include "analysis/expectation.h"
#include "analysis/extended_precision.h"
#include "analysis/spectrum.h"
#include "analysis/type_dictionary.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <ranges>
#include <span>
#include <vector>

namespace quorvel {

namespace {

// The sums over the spectrum that the frequency-based indices need, in
// integers so that they are exact: N^2 < 2^64 bounds each of them.
struct SpectrumSums
{
    uint64_t squares = 0; // sum m^2 V_m
    uint64_t V1 = 0;
    uint64_t V2 = 0;
};

SpectrumSums sumsOf(const SpectrumData& spectrum)
{
    SpectrumSums sums;
    for (const SpectrumClass& c : spectrum.classes) {
        sums.squares += uint64_t{c.frequency} * c.frequency * c.types;
        if (c.frequency == 1)
            sums.V1 = c.types;
        if (c.frequency == 2)
            sums.V2 = c.types;
    }
    return sums;
}

// The spectrum of the text, built by the model's own code so that its classes
// come in the order the model subtracts them.
SpectrumData spectrumOf(const TokenList& tokens)
{
    TypeDictionary counters;
    for (uint32_t type = 0; type < tokens.typeCount(); ++type)
        counters.add(type);
    for (const uint32_t type : tokens.typeIds())
        ++counters[type].count;
    return BuildSpectrum(counters);
}

// a / b in extended precision, rounded once to double.
double quotient(long double a, long double b)
{
    return static_cast<double>(a / b);
}

// Mean TTR of the complete segments of `length` tokens. Every segment has the
// same length, so the mean is the sum of their type counts over the tokens
// they hold: one exact integer over another.
std::optional<double> meanSegmentTtr(std::span<const uint32_t> ids, std::size_t typeCount,
                                     uint32_t length)
{
    if (length == 0 || ids.size() < length)
        return {};
    const std::size_t segments = ids.size() / length;
    std::vector<uint64_t> lastSegment(typeCount, 0); // segment number + 1 where last met
    uint64_t types = 0;
    for (std::size_t s = 0; s < segments; ++s)
        for (std::size_t i = s * length; i < (s + 1) * length; ++i)
            if (lastSegment[ids[i]] != s + 1) {
                lastSegment[ids[i]] = s + 1;
                ++types;
            }
    return quotient(types, static_cast<long double>(segments) * length);
}

// Mean TTR of the windows of `width` tokens, the window slid one token at a
// time with per-type counts. As for the segments, the mean is the sum of the
// windows' type counts (at most N^2 / 4) over the tokens they hold.
std::optional<double> meanWindowTtr(std::span<const uint32_t> ids, std::size_t typeCount,
                                    uint32_t width)
{
    if (width == 0 || ids.size() < width)
        return {};
    std::vector<uint32_t> inWindow(typeCount, 0);
    uint64_t types = 0, sum = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (inWindow[ids[i]]++ == 0)
            ++types;
        if (i >= width && --inWindow[ids[i - width]] == 0)
            --types;
        if (i + 1 >= width)
            sum += types;
    }
    const std::size_t windows = ids.size() - width + 1;
    return quotient(sum, static_cast<long double>(windows) * width);
}

// MTLD in one direction: N over the number of factors. A factor ends at the
// token where the running TTR of the current stretch falls to the threshold
// or below; the TTR is the double nearest v / n, compared with the threshold
// as given, so that a TTR of 18/25 ends a factor at a threshold of 0.72. A
// partial stretch at the end counts for the share of the way its TTR has gone
// from 1 down to the threshold.
template <class Ids>
long double mtldOneWay(const Ids& ids, std::vector<uint64_t>& lastStretch, double threshold)
{
    std::fill(lastStretch.begin(), lastStretch.end(), 0);
    uint64_t stretch = 1, n = 0, v = 0;
    long double factors = 0;
    for (const uint32_t id : ids) {
        ++n;
        if (lastStretch[id] != stretch) {
            lastStretch[id] = stretch;
            ++v;
        }
        if (static_cast<double>(v) / static_cast<double>(n) <= threshold) {
            factors += 1;
            ++stretch;
            n = v = 0;
        }
    }
    if (n > 0)
        factors += static_cast<long double>(n - v) / n / (1.0L - threshold);
    const auto N = static_cast<long double>(ids.size());
    return factors == 0 ? N : N / factors;
}

std::optional<double> mtld(std::span<const uint32_t> ids, std::size_t typeCount, double threshold)
{
    if (!(threshold > 0 && threshold < 1))
        return {};
    std::vector<uint64_t> lastStretch(typeCount);
    const long double forwards = mtldOneWay(ids, lastStretch, threshold);
    const long double backwards = mtldOneWay(std::views::reverse(ids), lastStretch, threshold);
    return static_cast<double>((forwards + backwards) / 2);
}

// The indices that depend on the counts and the spectrum alone.
void countBasedIndices(LexicalIndices& x, const SpectrumSums& sums)
{
    const uint64_t N = x.N, V = x.V;
    const long double n = N, v = V;
    x.TTR = static_cast<double>(V) / static_cast<double>(N);
    x.RTTR = quotient(v, std::sqrt(n));
    x.CTTR = quotient(v, std::sqrt(2 * n));

    // ln N - ln V as ln(1 + (N - V) / V), exactly 0 when V = N and accurate
    // when V is close to N.
    const long double lnN = std::log(n), lnV = std::log(v);
    const long double lnRatio = std::log1p(static_cast<long double>(N - V) / v);
    if (N > 1) {
        x.Herdan = quotient(lnV, lnN);
        x.Maas = quotient(lnRatio, lnN * lnN);
    }
    if (V > 1) // ln ln V needs ln V > 0; then N > 1 and ln ln N is not 0 for any integer N
        x.Summer = quotient(std::log(lnV), std::log(lnN));
    if (V < N)
        x.Dugast = quotient(lnN * lnN, lnRatio);

    // N^2 < 2^64 is exact in extended precision, and so are the integer sums.
    const long double nn = n * n;
    x.YuleK = quotient(10000.0L * static_cast<long double>(sums.squares - N), nn);
    if (sums.squares > V) // equal when every type is a hapax
        x.YuleI = quotient(v * v, static_cast<long double>(sums.squares - V));
    if (N > 1) // sum V_m m (m - 1) = sum m^2 V_m - N
        x.SimpsonD = quotient(static_cast<long double>(sums.squares - N), n * (n - 1));

    // sum V_m (m / N)^2 - 1 / V = (V sum m^2 V_m - N^2) / (V N^2). The numerator
    // is never negative (N^2 = (sum of the frequencies)^2 <= V sum m^2 V_m) and
    // is taken exactly in 128 bits, so the root always exists and is exactly 0
    // when every type is equally frequent (all distinct, for one).
    using u128 = unsigned __int128;
    const u128 excess = u128{V} * sums.squares - u128{N} * N;
    x.HerdanVm = static_cast<double>(std::sqrt(static_cast<long double>(excess) / (v * nn)));
}

// E(D), the types expected among D tokens drawn, with the very arithmetic of
// the model, held inside its range [1, D]: the model's rounding, of the order
// of an ulp of V, can leave E(1) a little above 1 (1.0000000000001563 in
// Genesis) or below it. Drawing all N tokens draws every type: exactly V.
std::optional<double> expectedTypesInDraws(const SpectrumData& spectrum, uint32_t D)
{
    if (D == 0 || D > spectrum.tokenTotal)
        return {};
    if (D == spectrum.tokenTotal)
        return static_cast<double>(spectrum.typeTotal);
    std::vector<double> expected(D);
    ComputeFirstExpectations(spectrum.classes, spectrum.typeTotal, spectrum.tokenTotal, expected);
    return std::clamp(expected.back(), 1.0, static_cast<double>(D));
}

} // namespace

LexicalIndices ComputeLexicalIndices(const TokenList& tokens, const IndexParameters& parameters)
{
    LexicalIndices x;
    if (tokens.empty())
        return x;
    assert(tokens.size() <= std::numeric_limits<uint32_t>::max());
    const SpectrumData spectrum = spectrumOf(tokens);
    const SpectrumSums sums = sumsOf(spectrum);
    x.N = spectrum.tokenTotal;
    x.V = spectrum.typeTotal;
    x.V1 = sums.V1;
    x.V2 = sums.V2;
    countBasedIndices(x, sums);

    const std::span<const uint32_t> ids = tokens.typeIds();
    const std::size_t typeCount = tokens.typeCount();
    x.MSTTR = meanSegmentTtr(ids, typeCount, parameters.segment);
    x.MATTR = meanWindowTtr(ids, typeCount, parameters.window);
    x.MTLD = mtld(ids, typeCount, parameters.threshold);

    x.EV_draws = expectedTypesInDraws(spectrum, parameters.draws);
    if (x.EV_draws)
        x.HDD = *x.EV_draws / parameters.draws; // at most 1, as EV_draws is at most D
    return x;
}

std::array<std::optional<double>, 20> IndexValues(const LexicalIndices& x)
{
    return {static_cast<double>(x.N),
            static_cast<double>(x.V),
            static_cast<double>(x.V1),
            static_cast<double>(x.V2),
            x.TTR,
            x.RTTR,
            x.CTTR,
            x.Herdan,
            x.Summer,
            x.Dugast,
            x.Maas,
            x.YuleK,
            x.YuleI,
            x.SimpsonD,
            x.HerdanVm,
            x.MSTTR,
            x.MATTR,
            x.MTLD,
            x.HDD,
            x.EV_draws};
}

} // namespace quorvel
