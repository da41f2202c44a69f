#pragma once

#include "cli/file_analysis.h"
#include "cli/output_buffer.h"

namespace quorvel::cli {

// Writes a short block for one analysed file: its name, the token, type and
// spectrum class counts, the forward, backward and combined metric ranges (or,
// for a text without tokens, that none were found) and the seconds each stage
// took. Blocks end with an empty line.
void writeSummary(OutputBuffer& out, const FileAnalysis& file);

} // namespace quorvel::cli
