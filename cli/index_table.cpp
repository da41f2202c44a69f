#include "cli/index_table.h"

#include "cli/number_format.h"
#include "cli/usage_text.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace quorvel::cli {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The file name in a tsv row: control characters and backslashes written as
// tokens are (\t, \n, \r, \\, \0, \xHH), so that a name never breaks a line
// or a column; every other byte as it is.
void appendTsvName(std::string& out, std::string_view name)
{
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F && c != '\\') {
            out += c;
            continue;
        }
        out += '\\';
        switch (c) {
        case '\t':
            out += 't';
            break;
        case '\n':
            out += 'n';
            break;
        case '\r':
            out += 'r';
            break;
        case '\\':
            out += '\\';
            break;
        case '\0':
            out += '0';
            break;
        default:
            out += 'x';
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0xF];
        }
    }
}

// The file name as an RFC 4180 field; also quoted when it holds a #, which
// readers told to skip comments would otherwise take for one.
void appendCsvName(std::string& out, std::string_view name)
{
    if (name.find_first_of(",\"\r\n#") == std::string_view::npos) {
        out += name;
        return;
    }
    out += '"';
    for (const char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendSetting(std::string& out, std::string_view name, std::string_view value)
{
    out += "# ";
    out += name;
    out += '=';
    out += value;
    out += '\n';
}

} // namespace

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
    std::string program = versionText();
    if (program.ends_with('\n'))
        program.pop_back();
    std::string threshold;
    appendShortest(threshold, parameters_.threshold);
    appendSetting(out, "program", program);
    appendSetting(out, "format", FormatName(format_));
    appendSetting(out, "window", std::to_string(parameters_.window));
    appendSetting(out, "segment", std::to_string(parameters_.segment));
    appendSetting(out, "threshold", threshold);
    appendSetting(out, "draws", std::to_string(parameters_.draws));
    const char separator = kind_ == IndexTableKind::Csv ? ',' : '\t';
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
        const char separator = kind_ == IndexTableKind::Csv ? ',' : '\t';
        if (kind_ == IndexTableKind::Csv)
            appendCsvName(out, file);
        else
            appendTsvName(out, file);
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

void IndexTableWriter::appendEnd(std::string& out) const
{
    if (kind_ == IndexTableKind::Json)
        out += rows_ == 0 ? "]\n" : "\n]\n";
}

} // namespace quorvel::cli
