#pragma once

#include "options.h"

#include <ostream>

namespace quorvel::cli {

// Runs `quorvel-cli analyse`: analyses every file, several in parallel, and
// writes their output in the order given, to `out` or to the -o file.
// Messages go to `err`, one line each, prefixed "quorvel-cli: ". Returns the
// process exit code: 0 on success, 1 when a file or the output failed, in
// which case no -o file is left behind.
int runAnalyse(const AnalyseOptions& options, std::ostream& out, std::ostream& err);

} // namespace quorvel::cli
