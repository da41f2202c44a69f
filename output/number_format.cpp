/*
 * Formats numbers with std::to_chars, which ignores the locale, into a caller's buffer; the append
 * helpers format into a stack buffer of kMaxNumberLength and copy only the used part into `out`.
 */
#include "output/number_format.h"

#include <charconv>

namespace quorvel::output {

char* writeShortest(char* first, double value)
{
    return std::to_chars(first, first + kMaxNumberLength, value).ptr;
}

char* writeUnsigned(char* first, uint64_t value)
{
    return std::to_chars(first, first + kMaxNumberLength, value).ptr;
}

char* writeHexByte(char* first, unsigned char byte)
{
    // The high nibble gives the first digit: 0x1F becomes '1' then 'F'.
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    *first++ = kHexDigits[byte >> 4];
    *first++ = kHexDigits[byte & 0xF];
    return first;
}

char* writeColour(char* first, Colour colour)
{
    *first++ = '#';
    // Red is the low byte of a Colour, blue the third.
    for (const int shift : {0, 8, 16})
        first = writeHexByte(first, static_cast<unsigned char>((colour >> shift) & 0xFF));
    return first;
}

char* writeSeconds(char* first, double seconds)
{
    // Fixed format with precision 3 rounds to three decimals: 1.23456 becomes "1.235".
    return std::to_chars(first, first + kMaxNumberLength, seconds, std::chars_format::fixed, 3).ptr;
}

void appendShortest(std::string& out, double value)
{
    char text[kMaxNumberLength];
    // Only the text up to the returned end is appended, so no terminator is written or needed.
    out.append(text, writeShortest(text, value));
}

void appendUnsigned(std::string& out, uint64_t value)
{
    char text[kMaxNumberLength];
    out.append(text, writeUnsigned(text, value));
}

void appendSeconds(std::string& out, double seconds)
{
    char text[kMaxNumberLength];
    out.append(text, writeSeconds(text, seconds));
}

} // namespace quorvel::output
