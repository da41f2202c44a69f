#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// The ways a plain-text file ends its lines.
enum class LineEnd
{
    Lf,   // Unix and today's macOS
    CrLf, // Windows
    Cr,   // classic Mac OS
};

// The line end of the first LF, CR LF or lone CR in `text` (as decoded,
// before its breaks become CR LF); LF when it has none, as a new text has.
LineEnd firstLineEnd(std::u16string_view text);

// `text` with each CR LF written as `lineEnd`; every other unit stays.
std::u16string withLineEnds(std::u16string_view text, LineEnd lineEnd);

} // namespace quorvel
