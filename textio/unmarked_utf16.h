#pragma once

#include <bit>
#include <optional>
#include <string_view>

namespace quorvel {

// The byte order of UTF-16 text without a byte order mark, judged by its NUL
// bytes: text in Latin script has a NUL in the high byte of nearly every code
// unit, which no UTF-8 or Windows-1252 text has. Over the first 64 KiB, at
// least 40 % of the bytes at odd offsets are NUL and under 5 % at even ones:
// little-endian; the other way round: big-endian. Anything else: nullopt.
std::optional<std::endian> detectUnmarkedUtf16(std::string_view bytes);

} // namespace quorvel
