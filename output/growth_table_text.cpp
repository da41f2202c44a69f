/*
 * Writes growth rows as delimited text: the header joins the fixed column names with the kind's
 * separator, and each row writes its five numbers through one stack buffer into `out`.
 */
#include "output/growth_table_text.h"

#include "output/number_format.h"

namespace quorvel::output {

namespace {

constexpr const char* kColumnNames[] = {"s", "observed", "observed_backward", "expected", "sd"};

} // namespace

void appendGrowthHeader(std::string& out, TableKind kind)
{
    const char separator = separatorOf(kind);
    for (const char* name : kColumnNames) {
        // Compares pointers, not text: only the first name gets no separator before it.
        if (name != kColumnNames[0])
            out += separator;
        out += name;
    }
    out += '\n';
}

void appendGrowthRows(std::string& out, std::span<const GrowthRow> rows, TableKind kind)
{
    const char separator = separatorOf(kind);
    char number[kMaxNumberLength];
    // Appends what the last write left in `number`, up to `end`, then the character after it; the
    // one buffer serves every field.
    const auto field = [&](char* end, char after) {
        out.append(number, end);
        out += after;
    };
    for (const GrowthRow& row : rows) {
        field(writeUnsigned(number, row.size), separator);
        field(writeUnsigned(number, row.observed), separator);
        field(writeUnsigned(number, row.observedBackward), separator);
        field(writeShortest(number, row.expected), separator);
        field(writeShortest(number, row.sd), '\n');
    }
}

void appendGrowthTable(std::string& out, std::span<const GrowthRow> rows, TableKind kind)
{
    appendGrowthHeader(out, kind);
    appendGrowthRows(out, rows, kind);
}

} // namespace quorvel::output
