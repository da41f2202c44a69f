#pragma once

#include "textio/text_encoding.h"

#include <filesystem>
#include <string>

namespace quorvel {

// Reads a text file into the analysis's text string (UTF-16, CR LF at every
// paragraph break) by the rules of decodeTextFile. When `encoding` is given,
// it receives the encoding the file was read in. Throws std::runtime_error
// naming the file when it cannot be opened or read.
std::u16string readTextFile(const std::filesystem::path& file, TextEncoding* encoding = nullptr);

} // namespace quorvel
