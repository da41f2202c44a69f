#pragma once

#include <string_view>

namespace quorvel::cli {

// The text --help prints.
std::string_view usageText();

} // namespace quorvel::cli
