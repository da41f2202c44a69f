/*
 * Turns UTF-16 text back into file bytes. encodeText picks a writer by encoding: utf8Of for the
 * UTF-8 forms, with the three mark bytes prefixed when a mark is wanted, utf16Of with a byte order
 * and a mark flag, or encodeWindows1252, whose empty result and missingAt pass straight through.
 */
#include "textio/encode_text.h"

#include "textio/windows1252_encoder.h"

#include <bit>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace quorvel {

namespace {

std::string utf16Of(std::u16string_view text, std::endian byteOrder, bool withMark)
{
    std::string bytes;
    // Two bytes per unit, plus two more for a possible mark.
    bytes.reserve(2 * (text.size() + 1));
    const auto append = [&](char16_t unit) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        // Big endian writes the high byte first: U+20AC becomes 20 AC, and in little endian AC 20.
        bytes += byteOrder == std::endian::big ? high : low;
        bytes += byteOrder == std::endian::big ? low : high;
    };
    if (withMark)
        append(u'\uFEFF');
    for (const char16_t unit : text)
        append(unit);
    return bytes;
}

} // namespace

std::string utf8Of(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        UChar32 c = 0;
        // U16_NEXT joins a valid surrogate pair into one code point and moves i past both units.
        // An unpaired surrogate comes out as itself, so the test below catches it.
        U16_NEXT(text, i, text.size(), c);
        if (U_IS_SURROGATE(c))
            c = '?';
        char bytes[U8_MAX_LENGTH];
        std::size_t length = 0;
        U8_APPEND_UNSAFE(bytes, length, c);
        out.append(bytes, length);
    }
    return out;
}

std::optional<std::string> encodeText(std::u16string_view text, TextEncoding encoding,
                                      std::size_t* missingAt)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return utf8Of(text);
    case TextEncoding::Utf8WithBom:
        return "\xEF\xBB\xBF" + utf8Of(text);
    case TextEncoding::Utf16LittleEndian:
        return utf16Of(text, std::endian::little, true);
    case TextEncoding::Utf16BigEndian:
        return utf16Of(text, std::endian::big, true);
    case TextEncoding::Utf16LittleEndianUnmarked:
        return utf16Of(text, std::endian::little, false);
    case TextEncoding::Utf16BigEndianUnmarked:
        return utf16Of(text, std::endian::big, false);
    case TextEncoding::Windows1252:
        return encodeWindows1252(text, missingAt);
    }
    // Reached only by a value that none of the cases names, which is then written as UTF-8.
    return utf8Of(text);
}

} // namespace quorvel
