#pragma once

#include "analysis/growth_table.h"
#include "output/table_text.h"

#include <span>
#include <string>

namespace quorvel::output {

// A growth table as delimited text, the same for the command-line tool and
// for the chart window's saved data: the header line
//   s observed observed_backward expected sd
// then one line per row, the fields separated as `kind` separates them and
// every line ending in "\n". Sizes and counts are integers; expected and sd
// are the shortest text that reads back as the very double.
void appendGrowthTable(std::string& out, std::span<const GrowthRow> rows, TableKind kind);

// The two parts of appendGrowthTable, for writing a long table in pieces.
void appendGrowthHeader(std::string& out, TableKind kind);
void appendGrowthRows(std::string& out, std::span<const GrowthRow> rows, TableKind kind);

} // namespace quorvel::output
