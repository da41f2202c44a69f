#pragma once

#include "token_list.h"
#include "type_dictionary.h"

namespace quorvel {

// Gives every token the number of distinct types met so far reading forwards
// (TTRM) and backwards (TTRMrev), and leaves in `Slovnik` (which must be empty)
// one counter per type holding the type's frequency.
void Zmer(TokenList& txt, TypeDictionary& Slovnik);

} // namespace quorvel
