#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// Writes `text` in Windows-1252, the inverse of decodeWindows1252: the C1
// controls that decoding gives for the five undefined bytes go back to those
// bytes. Nothing when the text holds a character the code page lacks; the
// position of the first such unit then goes to `missingAt`, when given.
std::optional<std::string> encodeWindows1252(std::u16string_view text,
                                             std::size_t* missingAt = nullptr);

} // namespace quorvel
