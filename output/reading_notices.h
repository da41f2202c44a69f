#pragma once

#include "textio/text_encoding.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel::output {

// What the user should hear about how a file was read, worded once for every
// front end; each front end frames the words its own way (the tool after
// "quorvel-cli: warning: ", the window as a message). `file` is the name as
// the front end shows it.
//
// - an encoding that was a guess, Windows-1252 for bytes that are not UTF-8
//   or UTF-16 for bytes without a byte order mark:
//     'FILE' is not UTF-8 text; it was read as Windows-1252.
//     'FILE' has no byte order mark but looks like UTF-16LE text; it was read
//     as UTF-16LE.
// - an RTF file that ends before its document does (`cutOff`):
//     'FILE' ends before its RTF document does: the file may be cut off. The
//     text up to there was read.
//
// Empty when there is nothing to say.
std::vector<std::string> readingNotices(std::string_view file, TextEncoding encoding, bool cutOff);

} // namespace quorvel::output
