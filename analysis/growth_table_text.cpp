#include "analysis/growth_table_text.h"

#include <charconv>

namespace quorvel {

namespace {

constexpr const char* kColumnNames[] = {"s", "observed", "observed_backward", "expected", "sd"};

// Room for one row: three 32-bit integers (10 digits each), two doubles in
// their shortest form (24 characters at most), the separators and "\n".
constexpr std::size_t kMaxRowLength = 3 * 10 + 2 * 24 + 5;

} // namespace

void AppendGrowthHeader(std::string& out, char separator)
{
    for (const char* name : kColumnNames) {
        if (name != kColumnNames[0])
            out += separator;
        out += name;
    }
    out += '\n';
}

void AppendGrowthRows(std::string& out, std::span<const GrowthRow> rows, char separator)
{
    char line[kMaxRowLength];
    for (const GrowthRow& row : rows) {
        char* p = line;
        const auto field = [&](auto value, char after) {
            p = std::to_chars(p, line + kMaxRowLength, value).ptr;
            *p++ = after;
        };
        field(row.size, separator);
        field(row.observed, separator);
        field(row.observedBackward, separator);
        field(row.expected, separator);
        field(row.sd, '\n');
        out.append(line, p);
    }
}

void AppendGrowthTable(std::string& out, std::span<const GrowthRow> rows, char separator)
{
    AppendGrowthHeader(out, separator);
    AppendGrowthRows(out, rows, separator);
}

} // namespace quorvel
