#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct UConverter;

namespace quorvel::rtf {

// Converts `bytes` to UTF-16 with ICU's `converter` and appends the
// characters to `out`, handing ICU at most `pieceBytes` bytes a call, so that
// no length reaches ICU's 32-bit sizes however long the text. A character
// split between two calls, or between pieces, is decoded whole: the
// converter keeps its first bytes. With `flush` the bytes end the text, and a
// character they leave unfinished becomes the converter's substitute.
// Throws RtfError, naming `codePage`, when ICU fails: the text is never
// silently left out.
void ConvertInPieces(UConverter& converter, std::string_view bytes, bool flush,
                     std::size_t pieceBytes, int codePage, std::u16string& out);

} // namespace quorvel::rtf
