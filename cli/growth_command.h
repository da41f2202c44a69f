#pragma once

#include "cli/options.h"

#include <ostream>

namespace quorvel::cli {

// Runs `quorvel-cli growth`: for every file, several in parallel, the
// vocabulary-growth table at the sample sizes --points asks for, written in
// the order given to `out` or to the -o file, as tsv or csv; with several
// files each table follows a "# file=PATH" line. Failures, warnings and exit
// codes are those of runAnalyse, which has no lag to refuse here.
int runGrowth(const GrowthOptions& options, std::ostream& out, std::ostream& err);

} // namespace quorvel::cli
