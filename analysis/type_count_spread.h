#pragma once

#include "analysis/records.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quorvel {

// The standard deviation of the number of distinct types in a sample of s
// tokens drawn without replacement from a text of N tokens, from the text's
// frequency spectrum, at any sample size.
//
// With A the number of types absent from the sample and q(k) the chance that
// k given tokens are all left out, Var = sum_i q(f_i) (1 - q(f_i)) - sum over
// ordered pairs i != j of [q(f_i) q(f_j) - q(f_i + f_j)]. Every term of both
// sums is computed without cancellation:
//   - log q(k) = k log q(1) + phi(k), where phi(k) sums the small logarithms
//     log(1 - s t / ((N - t)(N - s))), t < k, in extended precision;
//   - 1 - q = -expm1(log q), and a pair's term is q(a) q(b) (-expm1(L)) with
//     L = phi(a + b) - phi(a) - phi(b), in which the linear parts cancel
//     exactly. L comes from phi split into a part on a fixed grid, whose
//     sums are exact in double, and a small remainder, and the pairs' terms
//     are summed in double, two at a time in SSE2 registers;
//   - the types met once are one hypergeometric count, whose variance has a
//     closed form: a text of distinct words gives exactly 0, as do the sizes
//     0, 1 and N.
// Where the two sums nearly cancel (at the very smallest sizes, or in a text
// of hapaxes and a few words) the size is summed again in extended. Classes
// whose q is below e^-80 are left out, and so are the pairs whose terms
// together stay below 2^-64 of the first sum. One size costs O(f + K^2) for
// the K classes whose q is not negligible and f, the highest frequency among
// them (about 80 N / s at most).
class TypeCountSpread
{
public:
    // `spectrum`: any order, no empty class; `tokenTotal`: N.
    TypeCountSpread(std::span<const SpectrumClass> spectrum, uint32_t tokenTotal);

    double sd(uint32_t sampleSize) const;
    // sd() of each size, on up to `threads` threads; the same bits as sd().
    // An exception on any thread (out of memory, a thread that cannot start)
    // is thrown here once every thread has stopped.
    std::vector<double> sds(std::span<const uint32_t> sampleSizes, unsigned threads) const;

private:
    struct Class
    {
        uint32_t frequency;
        uint32_t types;
    };
    // Tables one thread fills anew for each size; kept to spare allocations.
    struct Workspace;

    double sd(uint32_t sampleSize, Workspace& work) const;
    // Fills work.live with the classes whose q is not negligible, the
    // hapaxes first, and returns the sum of q (1 - q) over the other types.
    long double findLiveClasses(uint32_t sampleSize, long double logFirst, Workspace& work) const;

    std::vector<Class> classes_; // ascending frequency, hapaxes left out
    uint32_t hapaxes_ = 0;
    uint32_t N_;
};

} // namespace quorvel
