/*
 * Writes one text's lexical indices as a delimited row or as a json object. Both walk IndexValues
 * in order, and value i goes under column i+1 of kIndexColumns, since column 0 is the file.
 * Positions below kCounts are integers, the rest shortest doubles.
 */
#include "output/index_row.h"

#include "output/number_format.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace quorvel::output {

namespace {

// The first four values are the counts N, V, V1 and V2.
constexpr std::size_t kCounts = 4;

} // namespace

void appendIndexHeader(std::string& out, TableKind kind)
{
    const char separator = separatorOf(kind);
    for (const std::string_view name : kIndexColumns) {
        // Compares by text: only a name equal to the first column's gets no separator before it.
        if (name != kIndexColumns.front())
            out += separator;
        out += name;
    }
    out += '\n';
}

void appendIndexValue(std::string& out, std::size_t position, double value)
{
    // Counts go out as integer digits, so a count of 1e17 is written as 100000000000000000 rather
    // than the exponent form writeShortest picks.
    if (position < kCounts)
        appendUnsigned(out, static_cast<uint64_t>(value));
    else
        appendShortest(out, value);
}

void appendIndexRow(std::string& out, std::string_view file, const LexicalIndices& indices,
                    TableKind kind)
{
    const char separator = separatorOf(kind);
    appendField(out, file, kind);
    const auto values = IndexValues(indices);
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += separator;
        if (values[i])
            appendIndexValue(out, i, *values[i]);
        else
            out += "NA";
    }
    out += '\n';
}

void appendIndexTable(std::string& out, std::string_view file, const LexicalIndices& indices,
                      TableKind kind)
{
    appendIndexHeader(out, kind);
    appendIndexRow(out, file, indices, kind);
}

void appendIndexObject(std::string& out, std::string_view file, const LexicalIndices& indices)
{
    nlohmann::ordered_json row;
    row[std::string(kIndexColumns[0])] = file;
    const auto values = IndexValues(indices);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string key(kIndexColumns[i + 1]);
        if (!values[i])
            row[key] = nullptr;
        else if (i < kCounts)
            row[key] = static_cast<uint64_t>(*values[i]);
        else
            row[key] = *values[i];
    }
    // No indent keeps the object on one line; the replace handler writes U+FFFD for bytes that are
    // not UTF-8 instead of throwing.
    out += row.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace quorvel::output
