#include "cli/index_table.h"

#include "cli/number_format.h"
#include "cli/table_text.h"

#include <cstdint>
#include <nlohmann/json.hpp>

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
    appendShortest(threshold, parameters_.threshold);
    appendProgramSetting(out);
    appendSetting(out, "format", FormatName(format_));
    appendSetting(out, "window", std::to_string(parameters_.window));
    appendSetting(out, "segment", std::to_string(parameters_.segment));
    appendSetting(out, "threshold", threshold);
    appendSetting(out, "draws", std::to_string(parameters_.draws));
    const char separator = separatorOf(tableKind());
    for (std::size_t i = 0; i < kIndexColumns.size(); ++i) {
        if (i > 0)
            out += separator;
        out += kIndexColumns[i];
    }
    out += '\n';
}

void IndexTableWriter::appendRow(std::string& out, std::string_view file,
                                 const LexicalIndices& indices)
{
    const auto values = IndexValues(indices);
    // The first four values are the counts N, V, V1 and V2.
    constexpr std::size_t kCounts = 4;
    if (kind_ == IndexTableKind::Json) {
        nlohmann::ordered_json row;
        row[std::string(kIndexColumns[0])] = file;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string key(kIndexColumns[i + 1]);
            if (!values[i])
                row[key] = nullptr;
            else if (i < kCounts)
                row[key] = static_cast<uint64_t>(*values[i]);
            else
                row[key] = *values[i];
        }
        out += rows_ == 0 ? "\n" : ",\n";
        out += row.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } else {
        const TableKind table = tableKind();
        const char separator = separatorOf(table);
        appendField(out, file, table);
        char number[kMaxNumberLength];
        for (std::size_t i = 0; i < values.size(); ++i) {
            out += separator;
            if (!values[i])
                out += "NA";
            else if (i < kCounts)
                out.append(number, writeUnsigned(number, static_cast<uint64_t>(*values[i])));
            else
                out.append(number, writeShortest(number, *values[i]));
        }
        out += '\n';
    }
    ++rows_;
}

TableKind IndexTableWriter::tableKind() const
{
    return kind_ == IndexTableKind::Csv ? TableKind::Csv : TableKind::Tsv;
}

void IndexTableWriter::appendEnd(std::string& out) const
{
    if (kind_ == IndexTableKind::Json)
        out += rows_ == 0 ? "]\n" : "\n]\n";
}

} // namespace quorvel::cli
