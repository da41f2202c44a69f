/*
 * Encodes UTF-16 to Windows-1252 one unit at a time and stops at the first unit with no byte. The
 * 80..9F table is built from the decoder, so encoding stays its inverse.
 */
#include "textio/windows1252_encoder.h"

#include "textio/windows1252_decoder.h"

#include <array>

namespace quorvel {

namespace {

// The characters of bytes 80..9F, each with its byte; every other byte is
// the code point of its own value.
const std::array<char16_t, 32>& highControlRange()
{
    static const std::array<char16_t, 32> range = [] {
        std::array<char16_t, 32> characters{};
        for (unsigned byte = 0x80; byte <= 0x9F; ++byte)
            characters[byte - 0x80] = windows1252CodePoint(static_cast<unsigned char>(byte));
        return characters;
    }();
    return range;
}

std::optional<char> byteOf(char16_t c)
{
    // These units are their own byte. Only 80..9F and units above FF need the table search.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    const std::array<char16_t, 32>& range = highControlRange();
    for (std::size_t i = 0; i < range.size(); ++i)
        if (range[i] == c)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

} // namespace

std::optional<std::string> encodeWindows1252(std::u16string_view text, std::size_t* missingAt)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::optional<char> byte = byteOf(text[i]);
        if (!byte) {
            // A surrogate unit never matches, so a supplementary character is refused at the index
            // of its high surrogate.
            if (missingAt)
                *missingAt = i;
            return std::nullopt;
        }
        bytes += *byte;
    }
    return bytes;
}

} // namespace quorvel
