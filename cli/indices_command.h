#pragma once

#include "cli/file_analysis.h"
#include "cli/options.h"

#include <ostream>

namespace quorvel::cli {

// Runs `quorvel-cli indices`: lists the files of the paths given (the text
// files of folders), sorted by path, keeps those of the --shard, and writes
// one row of lexical indices per file, --jobs files analysed at once, to
// `out` or to the -o file, as tsv, csv or json. A folder that cannot be read
// and a file that cannot be read or analysed are named on `err` with the
// reason, and the rows of the other files are still written, to the -o file
// too; the exit code is then 1. Warnings and the other exit codes are those
// of runGrowth; `read` as there.
int runIndices(const IndicesOptions& options, std::ostream& out, std::ostream& err,
               TextReader read = nullptr);

} // namespace quorvel::cli
