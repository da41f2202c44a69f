/*
 * Counts the distinct frequencies that token types take: each type's tokens are tallied, the
 * tallies sorted and runs of equal values counted, so 'a b a c' gives 2, 1, 1 and so 2 classes.
 */
#include "cli/spectrum_classes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quorvel::cli {

std::size_t spectrumClassCount(const TokenList& tokens)
{
    std::vector<uint32_t> frequencies(tokens.typeCount(), 0);
    for (const uint32_t type : tokens.typeIds())
        ++frequencies[type];
    std::sort(frequencies.begin(), frequencies.end());
    return static_cast<std::size_t>(
        std::distance(frequencies.begin(), std::unique(frequencies.begin(), frequencies.end())));
}

} // namespace quorvel::cli
