#pragma once

#include "analysis/records.h"

#include <cstdint>
#include <span>

namespace quorvel {

// The standard deviation of the number of distinct types in a sample of
// `sampleSize` tokens drawn without replacement from a text of `tokenTotal`
// tokens whose frequency spectrum is `spectrum` (any order, no empty class).
//
// With A the number of types absent from the sample and q(k) the chance that
// k given tokens are all left out, Var = sum_i q(f_i) (1 - q(f_i)) - sum over
// pairs i != j of [q(f_i) q(f_j) - q(f_i + f_j)]. Every term of both sums is
// computed without cancellation: 1 - q as -expm1(log q), and each pair's
// term as q(a) q(b) (-expm1(L)) with L = log q(a+b) - log q(a) - log q(b),
// from logarithms of q summed factor by factor in extended precision. The
// types met once are one hypergeometric count, whose variance has a closed
// form; so a text of distinct words gives exactly 0, as do sizes 0, 1 and N.
// Costs O(F + K^2) for one size, F the highest frequency and K the number of
// spectrum classes.
double TypeCountSd(std::span<const SpectrumClass> spectrum, uint32_t tokenTotal,
                   uint32_t sampleSize);

} // namespace quorvel
