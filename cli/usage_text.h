#pragma once

#include "cli/options.h"

#include <string>
#include <string_view>

namespace quorvel::cli {

// What `quorvel-cli --help` prints: the commands, examples and where to read
// more.
std::string_view overviewText();

// What `quorvel-cli COMMAND --help` prints: the command's options, the
// columns of its tables and the rules of its input and output.
std::string commandHelpText(Command command);

// What --version prints: the program's version and the ICU version its word
// breaks come from, one line.
std::string versionText();

// "# program=quorvel-cli VERSION (ICU VERSION)\n", the first line of a table.
void appendProgramSetting(std::string& out);

} // namespace quorvel::cli
