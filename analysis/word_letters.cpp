#include "analysis/word_letters.h"

#include <array>
#include <memory>
#include <unicode/uchar.h>

namespace quorvel {

namespace {

struct Range
{
    uint32_t first, last; // inclusive
};

// The letter table. Every unit outside these ranges is a separator: digits,
// punctuation, apostrophes and hyphens, spaces, line breaks, surrogate halves.
constexpr Range
    kLetterRanges[] =
        {
            {0x0041, 0x005A}, {0x0061, 0x007A}, {0x008A, 0x008A}, {0x008C, 0x008C},
            {0x008E, 0x008E}, {0x009A, 0x009A}, {0x009C, 0x009C}, {0x009E, 0x009F},
            {0x00C0, 0x02B8},                   // Latin-1 to spacing modifiers, with holes below
            {0x037B, 0x037D},                   // Greek reversed lunate sigma symbols
            {0x0384, 0x0481},                   // Greek and Coptic, Cyrillic to small koppa
            {0x048A, 0x052F},                   // rest of Cyrillic and Cyrillic Supplement
            {0x0531, 0x0556},                   // Armenian capitals
            {0x0561, 0x0587},                   // Armenian small letters, ech yiwn
            {0x05D0, 0x05EA}, {0x05F0, 0x05F1}, // Hebrew
            {0x0621, 0x065E},                   // Arabic, tatweel excluded below
            {0x066E, 0x066F}, {0x0671, 0x0673}, {0x0675, 0x06D3}, {0x06EE, 0x06EF},
            {0x06FA, 0x06FF}, {0x070F, 0x072E}, // Syriac
            {0x0750, 0x076D},                   // Arabic Supplement
            {0x0780, 0x07B1},                   // Thaana
            {0x07CA, 0x07E4},                   // NKo
};

// Inside the ranges above but separators: multiplication and division signs,
// the four click letters, ARABIC TATWEEL.
constexpr uint32_t kHoles[] = {0x00D7, 0x00F7, 0x01C0, 0x01C1, 0x01C2, 0x01C3, 0x0640};

using LetterTable = std::array<uint8_t, 0x10000>;

// The marks the Arabic format counts as part of the word but leaves out of
// it, so that vocalised and bare spellings give one token: Quranic honorifics
// and small letters, tatweel, harakat, superscript alef, the Quranic
// annotation signs and the Arabic Extended-A marks. End of ayah (U+06DD), rub
// el hizb (U+06DE), sajdah (U+06E9) and the format character U+08E2 stay
// separators.
constexpr Range kArabicMarks[] = {
    {0x0610, 0x061A}, {0x0640, 0x0640}, {0x064B, 0x065E}, {0x0670, 0x0670}, {0x06D6, 0x06DC},
    {0x06DF, 0x06E8}, {0x06EA, 0x06ED}, {0x08D3, 0x08E1}, {0x08E3, 0x08FF},
};

// The alef forms the Arabic format reads as plain alef: with madda above,
// with hamza above, with hamza below, wasla.
constexpr char16_t kAlefForms[] = {0x0622, 0x0623, 0x0625, 0x0671};
constexpr char16_t kAlef = 0x0627;

LetterTable buildLetterTable()
{
    LetterTable table{};
    for (const Range& r : kLetterRanges)
        for (uint32_t c = r.first; c <= r.last; ++c)
            table[c] = 1;
    for (uint32_t c : kHoles)
        table[c] = 0;
    return table;
}

LetterTable buildArabicLetterTable()
{
    LetterTable table = buildLetterTable();
    for (const Range& r : kArabicMarks)
        for (uint32_t c = r.first; c <= r.last; ++c)
            table[c] = 1;
    return table;
}

using FormTable = std::array<char16_t, 0x10000>;

FormTable buildArabicFormTable()
{
    FormTable table{};
    for (uint32_t c = 0; c < 0x10000; ++c)
        table[c] = static_cast<char16_t>(c);
    for (const Range& r : kArabicMarks)
        for (uint32_t c = r.first; c <= r.last; ++c)
            table[c] = 0;
    for (char16_t c : kAlefForms)
        table[c] = kAlef;
    return table;
}

} // namespace

const uint8_t* wordLetterTable()
{
    static const auto table = std::make_unique<LetterTable>(buildLetterTable());
    return table->data();
}

const uint8_t* arabicLetterTable()
{
    static const auto table = std::make_unique<LetterTable>(buildArabicLetterTable());
    return table->data();
}

const char16_t* arabicFormTable()
{
    static const auto table = std::make_unique<FormTable>(buildArabicFormTable());
    return table->data();
}

namespace {

std::array<char16_t, 0x10000> buildLowerTable()
{
    std::array<char16_t, 0x10000> table{};
    for (uint32_t c = 0; c < 0x10000; ++c) {
        const UChar32 lower = u_tolower(static_cast<UChar32>(c));
        // Keep units whose lowercase form would change the length or is a surrogate.
        const bool oneForOne = lower < 0x10000 && !(lower >= 0xD800 && lower <= 0xDFFF);
        table[c] = static_cast<char16_t>(oneForOne ? lower : c);
    }
    return table;
}

} // namespace

const char16_t* lowerCaseTable()
{
    static const auto table = std::make_unique<std::array<char16_t, 0x10000>>(buildLowerTable());
    return table->data();
}

bool IsWordLetter(uint32_t c)
{
    return c < 0x10000 && wordLetterTable()[c] != 0;
}

char16_t LowerCodeUnit(char16_t c)
{
    return lowerCaseTable()[c];
}

} // namespace quorvel
