#pragma once

#include "analysis/lexical_indices.h"
#include "analysis/segmentation.h"
#include "cli/options.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel::cli {

// Writes the tool's table of lexical indices, one row per text, each row as
// output/index_row.h writes it.
//
// tsv and csv start with "# name=value" lines: the program and ICU versions,
// the format and each parameter of the indices; then the header. Lines end
// in LF.
//
// json is an array with one object per text, and nothing else.
class IndexTableWriter
{
public:
    IndexTableWriter(IndexTableKind kind, InputFormat format, const IndexParameters& parameters);

    // The lines before the first row: the # lines and the header, or "[".
    void appendStart(std::string& out) const;
    void appendRow(std::string& out, std::string_view file, const LexicalIndices& indices);
    // What follows the last row: the closing "]" of json, nothing otherwise.
    void appendEnd(std::string& out) const;

private:
    // The delimited form of a tsv or csv table.
    TableKind tableKind() const;

    IndexTableKind kind_;
    InputFormat format_;
    IndexParameters parameters_;
    std::size_t rows_ = 0;
};

} // namespace quorvel::cli
