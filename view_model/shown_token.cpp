/*
 * Maps one token to a single display line, putting visible symbols in place of line breaks, tabs
 * and other control characters.
 */
#include "view_model/shown_token.h"

namespace quorvel {

std::u16string ShownToken(std::u16string_view token)
{
    std::u16string shown;
    shown.reserve(token.size());
    for (std::size_t i = 0; i < token.size(); ++i) {
        const char16_t c = token[i];
        if (c == u'\r' && i + 1 < token.size() && token[i + 1] == u'\n')
            continue; // the LF that follows reads as the one break
        if (c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029' || c == u'\u0085')
            shown += u'\u21B5';
        else if (c == u'\t')
            shown += u'\u2192';
        else if (c < 0x20)
            shown += static_cast<char16_t>(0x2400 + c);
        else if (c == 0x7F)
            shown += u'\u2421';
        else
            shown += c;
    }
    return shown;
}

} // namespace quorvel
