/*
 * Turns raw bytes into UTF-16 code units by pairing every two bytes in the given order, with no
 * validation.
 */
#include "textio/utf16_decoder.h"

#include <cstddef>

namespace quorvel {

std::u16string decodeUtf16(std::string_view bytes, std::endian byteOrder)
{
    const std::size_t units = bytes.size() / 2;
    const bool oddByte = bytes.size() % 2 != 0;
    std::u16string text(units + (oddByte ? 1 : 0), u'\0');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const bool bigEndian = byteOrder == std::endian::big;
    for (std::size_t i = 0; i < units; ++i) {
        const unsigned first = in[2 * i];
        const unsigned second = in[2 * i + 1];
        // Big-endian puts the first byte high: bytes 00 41 give 0x0041 big-endian and 0x4100
        // little-endian.
        text[i] = static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
    }
    if (oddByte)
        text[units] = u'\uFFFD';
    return text;
}

} // namespace quorvel
