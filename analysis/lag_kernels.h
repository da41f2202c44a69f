#pragma once

#include "analysis/records.h"

#include <cstddef>
#include <cstdint>

namespace quorvel {

// The inner loop of the lag metric for tokens whose windows lie wholly
// inside the text: kInsideGroup neighbouring tokens i .. i+3 stepped together
// through the offsets 1..n, so that their independent sums overlap in the
// pipeline. Writes their metric and metricBackwards. Two builds of the same
// arithmetic: plain SSE2, and AVX2 with both directions of two tokens in one
// register; the results are bit-identical.
constexpr std::size_t kInsideGroup = 4;

using InsideKernel = void (*)(TokenRecord* records, std::size_t i, int64_t n);

void InsideTokensSse2(TokenRecord* records, std::size_t i, int64_t n);
void InsideTokensAvx2(TokenRecord* records, std::size_t i, int64_t n);

// The fastest kernel this processor runs.
InsideKernel BestInsideKernel();

} // namespace quorvel
