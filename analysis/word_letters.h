#pragma once

#include <cstdint>

namespace quorvel {

// True when the UTF-16 code unit is a word letter for the running-text formats.
bool IsWordLetter(uint32_t c);

// The code unit's simple lowercase form, one code unit for one, without
// language-specific rules; a unit without a lowercase form maps to itself.
char16_t LowerCodeUnit(char16_t c);

// The tables behind the two functions, indexed by code unit, for loops that
// test every unit: 1 for a letter, 0 for a separator; the lowercase form.
const uint8_t* wordLetterTable();
const char16_t* lowerCaseTable();

// The tables of the Arabic, vocalisation insensitive format, indexed by code
// unit: 1 for a unit that belongs to a word (a word letter or a mark the
// format leaves out), 0 for a separator; what the unit adds to its word: plain
// alef for the alef forms, 0 for the marks left out, the unit itself otherwise.
const uint8_t* arabicLetterTable();
const char16_t* arabicFormTable();

} // namespace quorvel
