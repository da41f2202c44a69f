#include "analysis/type_count_spread.h"

#include "analysis/huge_page_allocator.h"
#include "analysis/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace quorvel {

namespace {

using Extended = long double;

constexpr Extended kMinusInfinity = -std::numeric_limits<Extended>::infinity();

// A class whose q is below e^-80 is left out: nothing it touches can reach
// the last bits of a variance.
constexpr Extended kNegligibleLogChance = -80;

// The tables phi runs through: reused from size to size by one thread.
template <class T> using Table = std::vector<T, HugePageAllocator<T>>;

// Room for n values in `table`. A long table gets a block of huge pages of
// its own (HugePageAllocator): fresh memory touched page by page costs more
// than filling the table, at small sizes several times more.
template <class T> void reserveTable(Table<T>& table, std::size_t n)
{
    constexpr std::size_t kLongTableBytes = std::size_t{256} << 10;
    if (n * sizeof(T) > kLongTableBytes)
        n = std::max(n, kHugePageBlockBytes / sizeof(T));
    table.reserve(n);
}

// 1 / (2i + 1): atanh(y) / y = sum_i y^(2i) / (2i + 1).
constexpr Extended kOddReciprocal[] = {
    1.0L, 1.0L / 3, 1.0L / 5, 1.0L / 7, 1.0L / 9, 1.0L / 11, 1.0L / 13, 1.0L / 15, 1.0L / 17,
};
constexpr int kMostAtanhTerms = std::size(kOddReciprocal);

// Up to here the atanh series serves a step of phi: nine terms leave out
// y^18 / 19 < 2^-72.
constexpr Extended kAtanhSeriesLimit = 1.0L / 16;

// The fewest terms of atanh(y) / y that leave the first one left out,
// y^(2m) / (2m + 1), below 2^-66 of the sum for every y up to `y`.
int atanhTerms(Extended y)
{
    int terms = 1;
    for (Extended power = y * y; power > 0x1p-66L && terms < kMostAtanhTerms; ++terms)
        power *= y * y;
    return terms;
}

// phi(k) for k = 0, 1, ...: log q(k) - k log q(1), with q(k) the chance that
// k given tokens are all left out of a sample of s from N. Each step adds
// log(1 - x), x = s t / ((N - t)(N - s)), taken as -2 atanh(y) with
// y = x / (2 - x) = s t / (2 (N - t)(N - s) - s t): both are integers below
// 2^65, so y carries at most two roundings, and y is small wherever the table
// is long (about 80 / N at small sizes), so a few terms of the series do
// instead of a log1p each. Minus infinity once k passes N - s: no sample
// leaves that many out.
class PhiTable
{
public:
    // A new size; `longest`: a bound on the highest k to be asked for.
    void restart(uint32_t N, uint32_t s, uint32_t longest)
    {
        N_ = N;
        s_ = s;
        values_.clear();
        reserveTable(values_, std::size_t{longest} + 1);
        values_.push_back(0);
    }

    Extended at(uint32_t k)
    {
        if (values_.size() <= k)
            growTo(k);
        return values_[k];
    }

    // phi(0) .. phi(k), all worked out.
    const Extended* upTo(uint32_t k)
    {
        at(k);
        return values_.data();
    }

private:
    // log(1 - x) at t, by `terms` terms of the series, or 0 terms: as many as
    // this y needs, or log1p where the series would need too many.
    Extended step(uint32_t t, int terms) const
    {
        const Extended st = static_cast<Extended>(s_) * t;                  // exact
        const Extended product = static_cast<Extended>(N_ - t) * (N_ - s_); // exact
        const Extended y = st / (2 * product - st);
        if (terms == 0) {
            if (y > kAtanhSeriesLimit)
                return std::log1p(-st / product);
            terms = kMostAtanhTerms;
        }
        const Extended y2 = y * y;
        Extended sum = kOddReciprocal[terms - 1];
        for (int i = terms - 2; i >= 0; --i)
            sum = kOddReciprocal[i] + y2 * sum;
        return -2 * y * sum;
    }

    void growTo(uint32_t k)
    {
        auto t = static_cast<uint32_t>(values_.size() - 1);
        values_.resize(std::size_t{k} + 1);
        // The steps t < N - s keep phi finite; y grows with t, so the last
        // one decides how many terms all of them take.
        const uint32_t finiteEnd = std::min(k, N_ - s_);
        if (t < finiteEnd) {
            const Extended st = static_cast<Extended>(s_) * (finiteEnd - 1);
            const Extended lastY =
                st / (2 * (static_cast<Extended>(N_ - finiteEnd + 1) * (N_ - s_)) - st);
            const int terms = lastY <= kAtanhSeriesLimit ? atanhTerms(lastY) : 0;
            Extended phi = values_[t];
            for (; t < finiteEnd; ++t) {
                phi += step(t, terms);
                values_[t + 1] = phi;
            }
        }
        for (; t < k; ++t)
            values_[t + 1] = kMinusInfinity;
    }

    uint32_t N_ = 0, s_ = 0;
    Table<Extended> values_;
};

// phi(0) .. phi(top) split as phi = high + low, high on a grid of step
// g = 2^(E - 50), where |phi| < 2^E over the table, and |low| <= g / 2. A sum
// of three highs is then exact in double (below 3 * 2^50 g), so a pair's
// L = phi(a + b) - phi(a) - phi(b), taken as (highs) + (lows), carries one
// rounding of double and the lows' roundings, near 2^-105 of the largest
// |phi|: far below the rounding phi itself carries in extended. Without the
// grid, L of a common and a rare class (phi(a + b) a + b times L / b) would
// lose as many bits as phi(a + b) is larger than L.
void splitOnGrid(const Extended* phi, uint32_t top, uint32_t lastFinite, Table<double>& high,
                 Table<double>& low)
{
    // phi falls with k: its largest finite size is its last finite value.
    const Extended largest = -phi[std::min(top, lastFinite)];
    int exponent = 0;
    if (largest > 0)
        std::frexp(largest, &exponent); // largest < 2^exponent
    const Extended grid = std::ldexp(Extended(1), exponent - 50);
    const Extended perGrid = 1 / grid; // a power of two: exact
    reserveTable(high, std::size_t{top} + 1);
    reserveTable(low, std::size_t{top} + 1);
    high.resize(std::size_t{top} + 1);
    low.resize(std::size_t{top} + 1);
    for (uint32_t k = 0; k <= top; ++k) {
        if (phi[k] == kMinusInfinity) {
            high[k] = -std::numeric_limits<double>::infinity();
            low[k] = 0;
            continue;
        }
        const Extended onGrid = std::rint(phi[k] * perGrid) * grid;
        high[k] = static_cast<double>(onGrid);         // at most 2^50 steps: exact
        low[k] = static_cast<double>(phi[k] - onGrid); // the difference is exact in extended
    }
}

// q = e^x and 1 - q in double, for x in extended, by one call to libm: with
// x0 the double nearest x and dx = x - x0 (|dx| <= 2^-46 for |x| <= 80),
// e^x = e^x0 (1 + dx). Where q >= 1/2, 1 - q comes from expm1 and q from
// it; below, q from exp and 1 - q (> 1/2) from it. Either way each is
// within an ulp or two.
struct Chance
{
    double q;
    double complement; // 1 - q
};

Chance chanceOf(Extended x)
{
    const auto x0 = static_cast<double>(x);
    const auto dx = static_cast<double>(x - x0);
    if (x0 > -0.6931471805599453) { // -log 2
        const double m = std::expm1(x0);
        const double minusComplement = m + (1 + m) * dx; // e^x - 1
        return {1 + minusComplement, -minusComplement};
    }
    const double e = std::exp(x0);
    const double q = e + e * dx;
    return {q, 1 - q};
}

// Two doubles: one SSE2 register, which every x86-64 has.
using Lanes = double __attribute__((vector_size(2 * sizeof(double))));

Lanes loadLanes(const double* from)
{
    Lanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

template <typename Value> struct ScalarOf
{
    using Type = Value;
};
template <> struct ScalarOf<Lanes>
{
    using Type = double;
};

// 1 / k!
constexpr Extended kInverseFactorial[] = {
    1.0L,       1.0L,        1.0L / 2,     1.0L / 6,      1.0L / 24,      1.0L / 120,
    1.0L / 720, 1.0L / 5040, 1.0L / 40320, 1.0L / 362880, 1.0L / 3628800, 1.0L / 39916800,
};

// -expm1(L) = -L (1 + L/2! + L^2/3! + ...) to L^Degree / (Degree + 1)! inside
// the bracket, by Horner's rule; in extended, in double or in two lanes of
// doubles.
template <int Degree, typename Value> Value seriesOfOneMinusExp(Value L)
{
    using Scalar = typename ScalarOf<Value>::Type;
    const auto c = [](int k) { return static_cast<Scalar>(kInverseFactorial[k]); };
    Value sum = c(Degree) + L * c(Degree + 1);
    for (int k = Degree - 2; k >= 0; --k)
        sum = c(k + 1) + L * sum;
    return -L * sum;
}

// In double the series serves |L| up to these limits with these degrees: the
// first term left out, |L|^(Degree+1) / (Degree+2)!, stays below 2^-55.
// Beyond the last, 1 - e^L >= 0.06 and expm1 itself is exact enough.
constexpr double kDegree4Limit = 0x1p-10; // 2^-50 / 6! < 2^-59
constexpr double kDegree6Limit = 0x1p-6;  // 2^-42 / 8! < 2^-57
constexpr double kDegree8Limit = 0x1p-4;  // 2^-36 / 10! < 2^-57

double oneMinusExp(double L)
{
    if (L >= -kDegree4Limit)
        return seriesOfOneMinusExp<4>(L);
    if (L >= -kDegree6Limit)
        return seriesOfOneMinusExp<6>(L);
    if (L >= -kDegree8Limit)
        return seriesOfOneMinusExp<8>(L);
    return -std::expm1(L);
}

// The same in extended, the first term left out below 2^-64 of the sum:
// degree 3 for |L| < 2^-16, 6 for |L| < 2^-8, 10 for |L| < 2^-4.
Extended oneMinusExp(Extended L)
{
    if (L > -0x1p-16L)
        return seriesOfOneMinusExp<3>(L);
    if (L > -0x1p-8L)
        return seriesOfOneMinusExp<6>(L);
    if (L > -0x1p-4L)
        return seriesOfOneMinusExp<10>(L);
    return -std::expm1(L);
}

// The classes whose q is not negligible, as parallel arrays for the pair
// loop.
struct LiveClasses
{
    std::vector<uint32_t> frequency;
    std::vector<double> types;
    std::vector<Extended> logQ;
    std::vector<double> q;
    std::vector<double> weightedQ; // types q
    std::vector<double> high, low; // phi(frequency), split as the table

    std::size_t size() const { return frequency.size(); }

    void clear()
    {
        frequency.clear();
        types.clear();
        logQ.clear();
        q.clear();
        weightedQ.clear();
    }

    void add(uint32_t f, uint32_t count, Extended logChance, double chance)
    {
        frequency.push_back(f);
        types.push_back(count);
        logQ.push_back(logChance);
        q.push_back(chance);
        weightedQ.push_back(count * chance);
    }

    // The weight of the pairs of class m with class n >= m, per type of m:
    // the types of n, or, within one class, half of the others (each
    // unordered pair once); none between two hapaxes.
    double pairWeight(std::size_t m, std::size_t n) const
    {
        if (n != m)
            return types[n];
        return frequency[m] == 1 ? 0 : (types[m] - 1) / 2;
    }
};

// One class a against the classes after it: L of each pair from the split
// table, and the sum of types(b) q(b) (1 - e^L) over a stretch of them.
class PairRow
{
public:
    PairRow(const LiveClasses& live, const Table<double>& sumHigh, const Table<double>& sumLow,
            std::size_t m)
        : live_(live), sumHigh_(sumHigh.data()), sumLow_(sumLow.data()),
          frequency_(live.frequency[m]), high_(live.high[m]), low_(live.low[m])
    {
    }

    double L(std::size_t n) const
    {
        const uint32_t sum = frequency_ + live_.frequency[n];
        return (sumHigh_[sum] - high_ - live_.high[n]) + (sumLow_[sum] - low_ - live_.low[n]);
    }

    // The first n in [begin, end) whose L is below -limit, or end: L falls
    // along the row, for L(a, b+1) - L(a, b) = log(1 - x(a + b)) -
    // log(1 - x(b)) < 0.
    std::size_t firstBelow(std::size_t begin, std::size_t end, double limit) const
    {
        while (begin < end) {
            const std::size_t middle = begin + (end - begin) / 2;
            if (L(middle) < -limit)
                end = middle;
            else
                begin = middle + 1;
        }
        return begin;
    }

    // Over [begin, end), where |L| is within the series' limit for Degree:
    // four pairs at a time in two registers, each lane summed apart (two
    // sums, so that the additions need not wait on one another), then two,
    // then the last one alone.
    template <int Degree> double seriesSum(std::size_t begin, std::size_t end) const
    {
        Lanes front = {}, back = {};
        std::size_t n = begin;
        for (; n + 4 <= end; n += 4) {
            front += lanesTerm<Degree>(n);
            back += lanesTerm<Degree>(n + 2);
        }
        if (n + 2 <= end) {
            front += lanesTerm<Degree>(n);
            n += 2;
        }
        double sum = (front[0] + front[1]) + (back[0] + back[1]);
        if (n < end)
            sum += live_.weightedQ[n] * seriesOfOneMinusExp<Degree>(L(n));
        return sum;
    }

    // Over [begin, end), where 1 - e^L >= 0.06 (or L = -inf: q(a + b) = 0).
    double plainSum(std::size_t begin, std::size_t end) const
    {
        double sum = 0;
        for (std::size_t n = begin; n < end; ++n)
            sum += live_.weightedQ[n] * -std::expm1(L(n));
        return sum;
    }

private:
    // The terms of the pairs with classes n and n + 1.
    template <int Degree> Lanes lanesTerm(std::size_t n) const
    {
        const uint32_t first = frequency_ + live_.frequency[n];
        const uint32_t second = frequency_ + live_.frequency[n + 1];
        const Lanes sumHigh = {sumHigh_[first], sumHigh_[second]};
        const Lanes sumLow = {sumLow_[first], sumLow_[second]};
        const Lanes L = (sumHigh - high_ - loadLanes(&live_.high[n])) +
                        (sumLow - low_ - loadLanes(&live_.low[n]));
        return loadLanes(&live_.weightedQ[n]) * seriesOfOneMinusExp<Degree>(L);
    }

    const LiveClasses& live_;
    const double* sumHigh_;
    const double* sumLow_;
    uint32_t frequency_;
    double high_, low_;
};

// The tables the pairs are summed from, reused from size to size.
struct PairTables
{
    Table<double> sumHigh, sumLow;    // phi split, by a sum of two frequencies
    std::vector<double> tail;         // sums of types q over the last live classes
    std::vector<std::size_t> rowEnds; // where each row of pairs ends
};

// Where each row of pairs may end: row m pairs class m with classes m, m+1,
// ... and, since 1 - e^L <= 1, its terms from class n on add up to at most
// 2 types(m) q(m) tail(n), tail(n) the sum of types q from n on. The row
// ends where that falls below 2^-64 / K of `singles`, the sum of q (1 - q)
// over the types that are not hapaxes; a row whose every term is that small
// is left out. All that is left out is below 2^-64 of `singles`, and so
// below 2^-58 of the variance wherever it is summed in double (see
// kMostCancellation). At a mid size the classes' q spans e^-80 .. 1, and
// this leaves out about half the pairs; at a small one, the pairs of the
// most frequent words, and with them most of phi's length.
//
// Fills `tables.rowEnds` (m: row m left out) and returns the highest sum of
// two frequencies the rows reach, 0 for none.
uint32_t findRowEnds(const LiveClasses& live, Extended singles, PairTables& tables)
{
    const std::size_t K = live.size();
    std::vector<double>& tail = tables.tail;
    tail.assign(K + 1, 0);
    for (std::size_t n = K; n-- > 0;)
        tail[n] = tail[n + 1] + live.weightedQ[n];
    const double negligible = static_cast<double>(std::ldexp(singles, -64) / K);
    tables.rowEnds.resize(K);
    uint32_t highestSum = 0;
    for (std::size_t m = 0; m < K; ++m) {
        const double rowScale = 2 * live.types[m] * live.q[m];
        // tail falls with n.
        const auto end = std::partition_point(tail.begin() + m, tail.begin() + K,
                                              [&](double t) { return rowScale * t > negligible; });
        const std::size_t n = tables.rowEnds[m] = static_cast<std::size_t>(end - tail.begin());
        if (n > m)
            highestSum = std::max(highestSum, live.frequency[m] + live.frequency[n - 1]);
    }
    return highestSum;
}

// The sum over ordered pairs of distinct types, not both hapaxes, of
// q(a) q(b) (1 - e^L), in double: phi split up to the highest sum of two
// frequencies the rows reach, then row by row. A row's terms are all
// positive, and along it |L| only grows, so the row falls into stretches
// that take the series to degree 4, 6 and 8, and then expm1. Each term is
// within a few ulps of double; a row's sum, of positive terms in four
// running sums, adds a rounding per four terms at most.
Extended pairsInDouble(LiveClasses& live, PhiTable& phi, uint32_t lastFinite, Extended singles,
                       PairTables& tables)
{
    const uint32_t top = findRowEnds(live, singles, tables);
    splitOnGrid(phi.upTo(top), top, lastFinite, tables.sumHigh, tables.sumLow);
    live.high.resize(live.size());
    live.low.resize(live.size());
    for (std::size_t m = 0; m < live.size() && live.frequency[m] <= top; ++m) {
        // Beyond top only classes of rows and pairs left out.
        live.high[m] = tables.sumHigh[live.frequency[m]];
        live.low[m] = tables.sumLow[live.frequency[m]];
    }
    Extended pairs = 0;
    for (std::size_t m = 0; m < live.size(); ++m) {
        const std::size_t end = tables.rowEnds[m];
        if (end == m)
            continue;
        const PairRow row(live, tables.sumHigh, tables.sumLow, m);
        const double sameClass = live.pairWeight(m, m) * live.q[m] * oneMinusExp(row.L(m));
        const std::size_t end4 = row.firstBelow(m + 1, end, kDegree4Limit);
        const std::size_t end6 = row.firstBelow(end4, end, kDegree6Limit);
        const std::size_t end8 = row.firstBelow(end6, end, kDegree8Limit);
        const double sum = sameClass + row.seriesSum<4>(m + 1, end4) +
                           row.seriesSum<6>(end4, end6) + row.seriesSum<8>(end6, end8) +
                           row.plainSum(end8, end);
        pairs += 2 * live.types[m] * static_cast<Extended>(live.q[m]) * sum;
    }
    return pairs;
}

// The sum of q (1 - q) over the types that are not hapaxes, in extended.
Extended singlesInExtended(const LiveClasses& live)
{
    Extended singles = 0;
    for (std::size_t m = 0; m < live.size(); ++m)
        if (live.frequency[m] > 1)
            singles += live.types[m] * std::exp(live.logQ[m]) * -std::expm1(live.logQ[m]);
    return singles;
}

// pairsInDouble() in extended, pair by pair, with L straight from phi.
Extended pairsInExtended(const LiveClasses& live, const Extended* phi)
{
    std::vector<Extended> q(live.size());
    for (std::size_t m = 0; m < live.size(); ++m)
        q[m] = std::exp(live.logQ[m]);
    Extended pairs = 0;
    for (std::size_t m = 0; m < live.size(); ++m) {
        const uint32_t a = live.frequency[m];
        Extended sum = 0;
        for (std::size_t n = m; n < live.size(); ++n) {
            const uint32_t b = live.frequency[n];
            if (const double weight = live.pairWeight(m, n); weight > 0)
                sum += weight * q[n] * oneMinusExp(phi[a + b] - phi[a] - phi[b]);
        }
        pairs += 2 * live.types[m] * q[m] * sum;
    }
    return pairs;
}

// Where the single terms and the pairs' terms, summed in double, exceed the
// variance they leave by more than this factor, too many of their bits
// cancel, and the size is summed again in extended. Their error in double is
// a few ulps of their sum, so below the factor the variance stays within
// some 64 * 2^-51 of itself. At s = 2 the sums are about 1 / p times the
// variance, p the chance that two tokens share a type (about 240 for the
// Bible), and the factor falls fast with s: in real texts only the very
// smallest sizes are summed again (s < 5 in the Bible). A text of hapaxes
// and a few words is the exception, the factor near 7N / s (the hapaxes'
// variance, the words' own terms and their pairs with the hapaxes all but
// cancel), but with so few classes extended costs little.
constexpr Extended kMostCancellation = 64;

// The variance of the number of hapaxes absent from a sample of s of N
// tokens, h of them hapaxes: a hypergeometric count, of variance
// s h (N - h) (N - s) / (N^2 (N - 1)). Each factor is an integer and each
// product of two is exact, so N - h stays exact where nearly every type is
// a hapax and the variance is all but nothing.
Extended hapaxVariance(uint32_t N, uint32_t h, uint32_t s)
{
    const Extended hapaxPart = static_cast<Extended>(s) * h;
    const Extended otherPart = static_cast<Extended>(N - h) * (N - s);
    return hapaxPart * otherPart / (static_cast<Extended>(N) * N) / static_cast<Extended>(N - 1);
}

} // namespace

struct TypeCountSpread::Workspace
{
    PhiTable phi;
    LiveClasses live;
    PairTables pairs;
};

TypeCountSpread::TypeCountSpread(std::span<const SpectrumClass> spectrum, uint32_t tokenTotal)
    : N_(tokenTotal)
{
    for (const SpectrumClass& c : spectrum) {
        if (c.frequency == 1)
            hapaxes_ += c.types;
        else if (c.types > 0)
            classes_.push_back({c.frequency, c.types});
    }
    std::sort(classes_.begin(), classes_.end(),
              [](const Class& a, const Class& b) { return a.frequency < b.frequency; });
}

double TypeCountSpread::sd(uint32_t sampleSize) const
{
    Workspace work;
    return sd(sampleSize, work);
}

double TypeCountSpread::sd(uint32_t sampleSize, Workspace& work) const
{
    const uint32_t N = N_;
    const uint32_t s = sampleSize;
    if (s <= 1 || s >= N)
        return 0; // one token is one type; the whole text holds every type
    const Extended ofHapaxes = hapaxVariance(N, hapaxes_, s);
    const Extended logFirst = std::log1p(-static_cast<Extended>(s) / N); // log q(1)
    const Extended singles = findLiveClasses(s, logFirst, work);
    LiveClasses& live = work.live;
    if (live.size() == 0)
        return static_cast<double>(std::sqrt(ofHapaxes));
    const Extended pairs = pairsInDouble(live, work.phi, N - s, singles, work.pairs);
    Extended variance = ofHapaxes + singles - pairs;
    if (!(singles + pairs <= kMostCancellation * variance))
        variance = ofHapaxes + singlesInExtended(live) -
                   pairsInExtended(live, work.phi.upTo(2 * live.frequency.back()));
    return variance > 0 ? static_cast<double>(std::sqrt(variance)) : 0.0;
}

Extended TypeCountSpread::findLiveClasses(uint32_t s, Extended logFirst, Workspace& work) const
{
    // Live classes have f |log q(1)| <= 80, and phi is asked for up to twice
    // the highest of them: room for that much.
    const uint32_t highest = classes_.empty() ? 1 : classes_.back().frequency;
    const auto longest = static_cast<uint32_t>(
        std::min<Extended>(2 * std::min<Extended>(highest, kNegligibleLogChance / logFirst), N_));
    PhiTable& phi = work.phi;
    phi.restart(N_, s, longest);
    LiveClasses& live = work.live; // the hapaxes first, as one class for their pairs
    live.clear();
    if (hapaxes_ > 0)
        live.add(1, hapaxes_, logFirst, chanceOf(logFirst).q);
    // q(f) <= q(1)^f: a class is known negligible before phi is summed that
    // far. phi is summed at once up to the last class that may be live.
    const auto candidates = static_cast<std::size_t>(
        std::find_if(
            classes_.begin(), classes_.end(),
            [&](const Class& c) { return c.frequency * logFirst < kNegligibleLogChance; }) -
        classes_.begin());
    if (candidates > 0)
        phi.upTo(classes_[candidates - 1].frequency);
    Extended singles = 0;
    for (const Class& c : std::span(classes_).first(candidates)) {
        const Extended logQ = c.frequency * logFirst + phi.at(c.frequency);
        if (!(logQ >= kNegligibleLogChance))
            break; // q only falls with the frequency
        const Chance chance = chanceOf(logQ);
        singles += c.types * static_cast<Extended>(chance.q) * chance.complement;
        live.add(c.frequency, c.types, logQ, chance.q);
    }
    return singles;
}

std::vector<double> TypeCountSpread::sds(std::span<const uint32_t> sampleSizes,
                                         unsigned threads) const
{
    std::vector<double> result(sampleSizes.size());
    if (sampleSizes.empty())
        return result;
    // The small sizes cost the most (more classes live, phi longer): they go
    // first, and each thread takes the next size as it finishes one, so the
    // threads end together. Each size is worked out alone, with the same
    // arithmetic whichever thread takes it.
    std::vector<std::size_t> order(sampleSizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sampleSizes[a] < sampleSizes[b]; });
    // A failing thread leaves the sizes not yet taken to nobody.
    std::atomic<std::size_t> next{0};
    const auto work = [&](std::size_t) {
        Workspace workspace;
        for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < order.size();)
            result[order[i]] = sd(sampleSizes[order[i]], workspace);
    };
    const std::size_t workers = std::clamp<std::size_t>(threads, 1, sampleSizes.size());
    RunWorkers(workers, work, [&] { next.store(order.size(), std::memory_order_relaxed); });
    return result;
}

} // namespace quorvel
