#pragma once

#include "textio/text_encoding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// Writes `text` as a file in `encoding` holds it, the inverse of
// decodeTextFile: with the byte order mark the encoding has (UTF-8 with a
// mark, and marked UTF-16), without one for the others. Line ends are left
// as they are. UTF-16 holds every unit; UTF-8 every character, and writes an
// unpaired surrogate as '?', as Qt's QString::toUtf8 does. Nothing when
// Windows-1252 lacks a character of the text; the position of the first
// such unit then goes to `missingAt`, when given.
std::optional<std::string> encodeText(std::u16string_view text, TextEncoding encoding,
                                      std::size_t* missingAt = nullptr);

// `text` in UTF-8 without a byte order mark, as encodeText writes it.
std::string utf8Of(std::u16string_view text);

} // namespace quorvel
