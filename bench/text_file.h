#pragma once

#include <filesystem>
#include <string>

namespace quorvel::bench {

// Reads a UTF-8 file (a leading byte order mark is dropped, invalid bytes
// become U+FFFD) into a text string: UTF-16 with CR LF at every paragraph
// break, whether the file ends its lines in LF, CR LF or CR. Throws
// std::runtime_error when the file cannot be read.
std::u16string ReadTextFile(const std::filesystem::path& path);

// The line breaks of `text` (LF, CR LF or a lone CR) as CR LF.
std::u16string WithCrLfBreaks(std::u16string_view text);

} // namespace quorvel::bench
