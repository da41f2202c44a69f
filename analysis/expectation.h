#pragma once

#include "analysis/cancellation.h"
#include "analysis/records.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quorvel {

// For every sample size s = 1..N, the expected number of distinct types E(s)
// in s tokens drawn without replacement from the text, carried class by class
// through the spectrum; stores difference = typesSoFar - E(i+1) and differenceBackwards =
// typesFromEnd - E(N-i) on every record. Extended precision for every intermediate, rounded to
// double where each value is stored. `threads` > 1 splits the spectrum between threads in a
// pipeline; the results are bit-identical for any count.
//
// Terms that can no longer change any E are dropped as the iteration goes;
// ZeroTermsOnly drops only terms that are exactly zero. Both give the same
// bits; the second is there to show it.
enum class TermSkipping
{
    NegligibleTerms,
    ZeroTermsOnly,
};

// Throws Cancelled when `cancel` is seen set, between chunks of a few thousand
// sample sizes; every thread has stopped by then, and the differences and the
// spectrum's terms are left part done. An exception on any thread (out of
// memory, a thread that cannot start) is thrown the same way.
//
// `expected`, when not empty, holds N values and receives E(s) at [s - 1],
// the very doubles the differences were taken from.
void ComputeExpectation(std::vector<SpectrumClass>& spectrum, uint32_t typeTotal,
                        uint32_t tokenTotal, std::span<TokenRecord> records, unsigned threads = 1,
                        TermSkipping skipping = TermSkipping::NegligibleTerms,
                        CancelFlag cancel = {}, std::span<double> expected = {});

// E(s) for the first sample sizes alone, s = 1..expected.size() (at most
// tokenTotal), into expected[s - 1]: the very doubles ComputeExpectation gives
// for those sizes, from the same steps in the same order, provided `spectrum`
// is in the order the model gets it (BuildSpectrum's). One thread; the work
// grows with the sizes asked for, not with the length of the text.
void ComputeFirstExpectations(std::span<const SpectrumClass> spectrum, uint32_t typeTotal,
                              uint32_t tokenTotal, std::span<double> expected);

} // namespace quorvel
