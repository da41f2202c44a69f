#pragma once

#include "analysis/cancellation.h"
#include "analysis/token_list.h"
#include "analysis/type_dictionary.h"

namespace quorvel {

// Gives every token the number of distinct types met so far reading forwards
// (typesSoFar) and backwards (typesFromEnd), and leaves in `typeCounters` (which must be empty)
// one counter per type holding the type's frequency. Throws Cancelled when
// `cancel` is seen set, every few thousand tokens; the counts are then part
// done.
void countTypes(TokenList& tokens, TypeDictionary& typeCounters, CancelFlag cancel = {});

} // namespace quorvel
