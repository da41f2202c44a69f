/*
 * Test helpers shared by the RTF tests. Format starts from a default CharFormat, chains setters
 * and converts implicitly wherever a CharFormat is expected. The PrintTo overloads sit in the same
 * namespace as CharFormat and Document, so gtest finds them through argument-dependent lookup when
 * it prints a failed comparison. Printable and TextOf turn UTF-16 text into something a failure
 * message can show or a test can compare.
 */
#pragma once

#include "rtf/rtf_document.h"

#include <ostream>
#include <string>
#include <string_view>

namespace quorvel::rtf {

// A format named by what differs from the default:
// Format().bold().background(0xFFD700).
class Format
{
public:
    Format& bold()
    {
        value_.bold = true;
        return *this;
    }
    Format& italic()
    {
        value_.italic = true;
        return *this;
    }
    Format& underline()
    {
        value_.underline = true;
        return *this;
    }
    Format& size(int halfPoints)
    {
        value_.fontHalfPoints = halfPoints;
        return *this;
    }
    Format& colour(Rgb rgb)
    {
        value_.colour = rgb;
        return *this;
    }
    Format& background(Rgb rgb)
    {
        value_.background = rgb;
        return *this;
    }

    // The implicit conversion returns a copy of the built value, which lets Format().bold() appear
    // directly inside brace-initialized runs.
    operator CharFormat() const { return value_; }

private:
    CharFormat value_;
};

// Text for failure messages: printable ASCII as it is, the rest as \x{hex}.
inline std::string Printable(std::u16string_view text)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (char16_t c : text) {
        // Only 0x20 through 0x7E are kept as characters.
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        out += "\\x{";
        // Shifts of 12, 8, 4 and 0 always give four hex digits, so 0x03BB prints as \x{03bb}; a
        // char16_t needs no more than four.
        for (int shift = 12; shift >= 0; shift -= 4)
            out += kHex[(c >> shift) & 0xF];
        out += '}';
    }
    return out;
}

inline void PrintTo(const CharFormat& format, std::ostream* os)
{
    *os << (format.bold ? "b" : "") << (format.italic ? "i" : "") << (format.underline ? "u" : "")
        << " fs" << format.fontHalfPoints << std::hex;
    // Colours print in hex without leading zeros, so 0x00FF00 shows as ff00. The size was already
    // written in decimal before std::hex, and the stream is set back to decimal afterwards.
    if (format.colour)
        *os << " cf#" << *format.colour;
    if (format.background)
        *os << " bg#" << *format.background;
    *os << std::dec;
}

inline void PrintTo(const Document& document, std::ostream* os)
{
    for (const Run& run : document.runs) {
        *os << "\n  [";
        PrintTo(run.format, os);
        *os << "] \"" << Printable(run.text) << '"';
    }
}

// All the text of a document.
inline std::u16string TextOf(const Document& document)
{
    std::u16string text;
    for (const Run& run : document.runs)
        text += run.text;
    return text;
}

} // namespace quorvel::rtf
