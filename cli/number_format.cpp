/*
 * Writes numbers as text with std::to_chars, which ignores the locale, into a caller's buffer of
 * kMaxNumberLength characters; the append functions use a stack buffer of that size and append
 * only what was written.
 */
#include "cli/number_format.h"

#include <charconv>

namespace quorvel::cli {

char* writeShortest(char* first, double value)
{
    return std::to_chars(first, first + kMaxNumberLength, value).ptr;
}

char* writeUnsigned(char* first, uint64_t value)
{
    return std::to_chars(first, first + kMaxNumberLength, value).ptr;
}

char* writeColour(char* first, Colour colour)
{
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    *first++ = '0';
    *first++ = 'x';
    // Writes eight hex digits after "0x", from shift 28 down to 0, highest first, so 0xFF8800
    // comes out as "0x00FF8800".
    for (int shift = 28; shift >= 0; shift -= 4)
        *first++ = kHexDigits[(colour >> shift) & 0xF];
    return first;
}

char* writeSeconds(char* first, double seconds)
{
    return std::to_chars(first, first + kMaxNumberLength, seconds, std::chars_format::fixed, 3).ptr;
}

void appendShortest(std::string& out, double value)
{
    char text[kMaxNumberLength];
    out.append(text, writeShortest(text, value));
}

void appendSeconds(std::string& out, double seconds)
{
    char text[kMaxNumberLength];
    out.append(text, writeSeconds(text, seconds));
}

} // namespace quorvel::cli
