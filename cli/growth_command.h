#pragma once

#include "cli/file_analysis.h"
#include "cli/options.h"

#include <ostream>

namespace quorvel::cli {

// Runs `quorvel-cli growth`: for every file, several in parallel, the
// vocabulary-growth table at the sample sizes --points asks for, written in
// the order given to `out` or to the -o file, as tsv or csv. One file gives
// the table the window saves; several give one table whose first column,
// `file`, names each row's file. Failures, warnings and exit codes are those
// of runAnalyse, which has no lag to refuse here; `read` as there.
int runGrowth(const GrowthOptions& options, std::ostream& out, std::ostream& err,
              TextReader read = nullptr);

} // namespace quorvel::cli
