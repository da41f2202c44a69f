#pragma once

#include "analysis/lexical_indices.h"
#include "output/table_text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel::output {

// The lexical indices of one text as a row of an index table, the same in
// the tool's table, the statistics window's Copy and every other front end.
// The columns are those of kIndexColumns. Counts are integers, indices the
// shortest text that reads back as the very double, and an index the text
// leaves undefined is NA (json: null). Lines end in LF.

// The header line: the column names, separated as `kind` separates them.
void appendIndexHeader(std::string& out, TableKind kind);

// One text's line; `file` is a field as appendField writes it.
void appendIndexRow(std::string& out, std::string_view file, const LexicalIndices& indices,
                    TableKind kind);

// The header and one text's line: what the tool writes for that text after
// its "#" lines.
void appendIndexTable(std::string& out, std::string_view file, const LexicalIndices& indices,
                      TableKind kind);

// One text as a json object, keys in column order, on one line; bytes of a
// file name that are not UTF-8 become U+FFFD.
void appendIndexObject(std::string& out, std::string_view file, const LexicalIndices& indices);

// The value at `position` of IndexValues (0 is N) as a row writes it.
void appendIndexValue(std::string& out, std::size_t position, double value);

} // namespace quorvel::output
