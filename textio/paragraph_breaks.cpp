#include "textio/paragraph_breaks.h"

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

} // namespace quorvel
