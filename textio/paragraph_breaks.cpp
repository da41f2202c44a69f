#include "textio/paragraph_breaks.h"

#include <algorithm>
#include <cstddef>

namespace quorvel {

namespace {

constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';

// The units the CR LF form adds: one for each LF without a CR before it and
// one for each CR without an LF after it.
std::size_t unitsToAdd(const std::u16string& text)
{
    std::size_t added = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == LF && (i == 0 || text[i - 1] != CR))
            ++added;
        else if (text[i] == CR && (i + 1 == text.size() || text[i + 1] != LF))
            ++added;
    }
    return added;
}

} // namespace

std::u16string withCrLfParagraphBreaks(std::u16string text)
{
    const std::size_t added = unitsToAdd(text);
    if (added == 0)
        return text;
    if (text.capacity() >= text.size() + added) {
        // Widened in place, from the end backwards: the write position never
        // falls behind the read position, so nothing is overwritten unread.
        std::size_t read = text.size();
        text.resize(text.size() + added);
        std::size_t write = text.size();
        while (read > 0) {
            const char16_t c = text[--read];
            if (c != CR && c != LF) {
                text[--write] = c;
                continue;
            }
            if (c == LF && read > 0 && text[read - 1] == CR)
                --read; // the CR of this CR LF
            text[--write] = LF;
            text[--write] = CR;
        }
        return text;
    }
    std::u16string normalised(text.size() + added, u'\0');
    char16_t* out = normalised.data();
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t c = text[i];
        if (c != CR && c != LF) {
            *out++ = c;
            continue;
        }
        *out++ = CR;
        *out++ = LF;
        if (c == CR && i + 1 < size && text[i + 1] == LF)
            ++i;
    }
    return normalised;
}

std::u16string RoomForCrLf(std::string_view bytes, std::size_t units)
{
    const auto breaks = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n') +
                                                 std::count(bytes.begin(), bytes.end(), '\r'));
    std::u16string text;
    text.reserve(units + breaks);
    return text;
}

} // namespace quorvel
