#pragma once

#include "analysis/token_list.h"

#include <cstddef>

namespace quorvel::cli {

// The number of classes of the frequency spectrum, i.e. of distinct type
// frequencies. Counted from the token list, since the model empties the
// engine's own per-type counters.
std::size_t spectrumClassCount(const TokenList& tokens);

} // namespace quorvel::cli
