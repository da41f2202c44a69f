#pragma once

#include <bitset>
#include <cstdint>

namespace quorvel {

// True when the UTF-16 code unit is a word letter for the running-text formats.
bool IsWordLetter(uint32_t c);

// The code unit's simple lowercase form, one code unit for one, without
// language-specific rules; a unit without a lowercase form maps to itself.
char16_t LowerCodeUnit(char16_t c);

// The tables behind the two functions, for loops that test every code unit.
const std::bitset<0x10000>& wordLetterSet();
const char16_t* lowerCaseTable();

} // namespace quorvel
