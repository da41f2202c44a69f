/*
 * Finds the line end a decoded text uses first, and writes CR LF pairs back out as a chosen line
 * end.
 */
#include "textio/line_end.h"

#include <cstddef>

namespace quorvel {

namespace {

constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';

} // namespace

LineEnd firstLineEnd(std::u16string_view text)
{
    const std::size_t at = text.find_first_of(u"\r\n");
    if (at == std::u16string_view::npos || text[at] == LF)
        return LineEnd::Lf;
    // A CR counts as CR LF only when an LF directly follows it: "a\rb" gives Cr, "a\r\nb" gives
    // CrLf.
    return at + 1 < text.size() && text[at + 1] == LF ? LineEnd::CrLf : LineEnd::Cr;
}

std::u16string withLineEnds(std::u16string_view text, LineEnd lineEnd)
{
    // Analysis text already holds CR LF, so this case needs only a copy.
    if (lineEnd == LineEnd::CrLf)
        return std::u16string(text);
    const char16_t end = lineEnd == LineEnd::Lf ? LF : CR;
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == CR && i + 1 < text.size() && text[i + 1] == LF) {
            out += end;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace quorvel
