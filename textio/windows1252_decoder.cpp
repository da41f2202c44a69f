#include "textio/windows1252_decoder.h"

#include "textio/paragraph_breaks.h"

#include <cstddef>

namespace quorvel {

namespace {

// Bytes 80..9F; every other byte is the code point of its own value.
constexpr char16_t kHighControlRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

} // namespace

char16_t windows1252CodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControlRange[byte - 0x80];
    return byte;
}

std::u16string decodeWindows1252(std::string_view bytes)
{
    // With room for the text's CR LF form, made next in place.
    std::u16string text = RoomForCrLf(bytes, bytes.size());
    text.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text[i] = windows1252CodePoint(static_cast<unsigned char>(bytes[i]));
    return text;
}

} // namespace quorvel
