#include "textio/utf8_decoder.h"

#include "textio/paragraph_breaks.h"

#include <cstddef>

namespace quorvel {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// One decoded code point, or one ill-formed subpart of `length` bytes.
struct Utf8Step
{
    char32_t codePoint;
    std::size_t length;
    bool wellFormed;
};

// Reads the sequence at p[0] (a byte of 0x80 or more). The allowed range of
// the second byte depends on the lead byte, which rules out overlong forms,
// surrogates and values above U+10FFFF.
Utf8Step readMultiByteSequence(const unsigned char* p, std::size_t available)
{
    const unsigned lead = p[0];
    std::size_t continuationBytes = 0;
    char32_t codePoint = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuationBytes = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuationBytes = 2;
        codePoint = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuationBytes = 3;
        codePoint = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {kReplacementCharacter, 1, false};
    }
    for (std::size_t i = 1; i <= continuationBytes; ++i) {
        if (i >= available || p[i] < low || p[i] > high)
            return {kReplacementCharacter, i, false};
        codePoint = codePoint << 6 | (p[i] & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    return {codePoint, continuationBytes + 1, true};
}

// Writes a code point as one or two UTF-16 units and returns the end.
char16_t* writeUtf16(char16_t* out, char32_t codePoint)
{
    if (codePoint < 0x10000) {
        *out++ = static_cast<char16_t>(codePoint);
        return out;
    }
    const char32_t offset = codePoint - 0x10000;
    *out++ = static_cast<char16_t>(0xD800 + (offset >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    return out;
}

} // namespace

std::optional<std::u16string> decodeUtf8(std::string_view bytes, IllFormedUtf8 policy)
{
    // No sequence yields more UTF-16 units than it has bytes. The string has
    // room for its CR LF form too, made next in place.
    std::u16string text = RoomForCrLf(bytes, bytes.size());
    text.resize(bytes.size());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    char16_t* out = text.data();
    std::size_t i = 0;
    while (i < size) {
        if (in[i] < 0x80) {
            *out++ = in[i++];
            continue;
        }
        const Utf8Step step = readMultiByteSequence(in + i, size - i);
        if (!step.wellFormed && policy == IllFormedUtf8::Reject)
            return std::nullopt;
        out = writeUtf16(out, step.codePoint);
        i += step.length;
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

} // namespace quorvel
