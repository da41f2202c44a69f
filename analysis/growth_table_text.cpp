/*
 * Writes growth rows as delimited text: a header built from the column names, then each row's five
 * fields. Each field is converted by std::to_chars into a stack buffer and appended, and the row's
 * last field is followed by a newline instead of the separator.
 */
#include "analysis/growth_table_text.h"

#include <charconv>

namespace quorvel {

namespace {

constexpr const char* kColumnNames[] = {"s", "observed", "observed_backward", "expected", "sd"};

// Room for one field: a 32-bit integer has 10 digits, a double in its
// shortest form 24 characters at most.
constexpr std::size_t kMaxFieldLength = 32;

} // namespace

void AppendGrowthHeader(std::string& out, char separator)
{
    for (const char* name : kColumnNames) {
        // A separator goes before every name except the first, so no line starts or ends with one.
        if (name != kColumnNames[0])
            out += separator;
        out += name;
    }
    out += '\n';
}

void AppendGrowthRows(std::string& out, std::span<const GrowthRow> rows, char separator)
{
    const auto field = [&out](auto value, char after) {
        char digits[kMaxFieldLength];
        // to_chars with no format gives the shortest text that reads back as the same double; the
        // end pointer it returns bounds the appended text.
        out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        out += after;
    };
    for (const GrowthRow& row : rows) {
        field(row.size, separator);
        field(row.observed, separator);
        field(row.observedBackward, separator);
        field(row.expected, separator);
        field(row.sd, '\n');
    }
}

void AppendGrowthTable(std::string& out, std::span<const GrowthRow> rows, char separator)
{
    AppendGrowthHeader(out, separator);
    AppendGrowthRows(out, rows, separator);
}

} // namespace quorvel
