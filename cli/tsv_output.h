#pragma once

#include "analysis/analysis.h"
#include "analysis/direction.h"
#include "analysis/metric_colour.h"
#include "cli/output_buffer.h"

#include <string_view>

namespace quorvel::cli {

// The column names of the tsv header line.
constexpr std::string_view kTsvHeader =
    "index\tPos\tDelka\tTTRM\tTTRMrev\tDiff\tDiffRev\tMetrika\tMetrikaRev\tcolour\ttoken\n";

// Writes one analysed text as tab-separated values: the header, one line per
// token (the colour of its value for `direction` on `palette`), then
// "# name=value" lines with N, V, F and the six metric ranges.
void writeTsvBlock(OutputBuffer& out, const Analysis& analysis, Direction direction,
                   ColourScale palette);

} // namespace quorvel::cli
