#pragma once

#include <string>
#include <string_view>

namespace quorvel::cli {

// The text --help prints.
std::string_view usageText();

// What --version prints: the program's version and the ICU version its word
// breaks come from, one line.
std::string versionText();

} // namespace quorvel::cli
