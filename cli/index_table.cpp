/*
 * Writes the table of lexical indices per file as tsv, csv or a JSON array: appendStart once,
 * appendRow for each file, then appendEnd. rows_ is the state these calls share, telling JSON
 * where the commas go. Tsv and csv begin with setting lines before their header.
 */
#include "cli/index_table.h"

#include "cli/usage_text.h"
#include "output/index_row.h"
#include "output/number_format.h"

namespace quorvel::cli {

IndexTableWriter::IndexTableWriter(IndexTableKind kind, InputFormat format,
                                   const IndexParameters& parameters)
    : kind_(kind), format_(format), parameters_(parameters)
{
}

void IndexTableWriter::appendStart(std::string& out) const
{
    if (kind_ == IndexTableKind::Json) {
        out += '[';
        return;
    }
    std::string threshold;
    output::appendShortest(threshold, parameters_.threshold);
    appendProgramSetting(out);
    output::appendSetting(out, "format", FormatName(format_));
    output::appendSetting(out, "window", std::to_string(parameters_.window));
    output::appendSetting(out, "segment", std::to_string(parameters_.segment));
    output::appendSetting(out, "threshold", threshold);
    output::appendSetting(out, "draws", std::to_string(parameters_.draws));
    output::appendIndexHeader(out, tableKind());
}

void IndexTableWriter::appendRow(std::string& out, std::string_view file,
                                 const LexicalIndices& indices)
{
    if (kind_ == IndexTableKind::Json) {
        // The first object is preceded by a bare newline and each later one by a comma, so no
        // comma trails the last object.
        out += rows_ == 0 ? "\n" : ",\n";
        output::appendIndexObject(out, file, indices);
    } else {
        output::appendIndexRow(out, file, indices, tableKind());
    }
    ++rows_;
}

TableKind IndexTableWriter::tableKind() const
{
    // Json maps to Tsv here, but the JSON paths never call this.
    return kind_ == IndexTableKind::Csv ? TableKind::Csv : TableKind::Tsv;
}

void IndexTableWriter::appendEnd(std::string& out) const
{
    // With no rows the array closes right after "[", giving "[]".
    if (kind_ == IndexTableKind::Json)
        out += rows_ == 0 ? "]\n" : "\n]\n";
}

} // namespace quorvel::cli
