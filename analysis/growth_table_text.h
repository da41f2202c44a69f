#pragma once

#include "analysis/growth_table.h"

#include <span>
#include <string>

namespace quorvel {

// A growth table as delimited text, the same for the command-line tool and
// for the window's saved data: the header line
//   s observed observed_backward expected sd
// then one line per row, the fields separated by `separator` (a tab or a
// comma) and every line ending in "\n". Sizes and counts are integers;
// expected and sd are the shortest text that reads back as the very double.
void AppendGrowthTable(std::string& out, std::span<const GrowthRow> rows, char separator);

// The two parts of AppendGrowthTable, for writing a long table in pieces.
void AppendGrowthHeader(std::string& out, char separator);
void AppendGrowthRows(std::string& out, std::span<const GrowthRow> rows, char separator);

} // namespace quorvel
