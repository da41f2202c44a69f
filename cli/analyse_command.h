#pragma once

#include "cli/file_analysis.h"
#include "cli/options.h"

#include <ostream>

namespace quorvel::cli {

// Runs `quorvel-cli analyse`: analyses every file, several in parallel, and
// writes the output of each that succeeds in the order given, to `out` or to
// the -o file: a summary per file, or one table of every token. A file that
// fails is named with its reason and the others are still analysed.
// Messages go to `err`, one line each, prefixed "quorvel-cli: ". Returns the
// process exit code: 0 on success; 2 when the lag is not below a file's
// number of tokens or -o names an input file; 1 when a file or the output
// failed otherwise. The -o file is written only when every file succeeded;
// otherwise any file already there is untouched. `read`, in tests, stands in
// for reading the files.
int runAnalyse(const AnalyseOptions& options, std::ostream& out, std::ostream& err,
               TextReader read = nullptr);

} // namespace quorvel::cli
