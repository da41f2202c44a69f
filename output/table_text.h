#pragma once

#include <string>
#include <string_view>

namespace quorvel::output {

// The pieces every delimited table is written with, in the tool and in the
// windows alike, so that all of them read the same way: "# name=value" lines
// before the header, one escaper per format for fields, LF line ends.
//
// Readers told to skip comments (R's read.delim(comment.char = "#"),
// pandas.read_csv(comment = "#")) take a # outside quotes for the start of
// one, and treat a field that starts with a quote as quoted: so a field
// holding # or a quote is quoted, in tsv as in csv.

// The form of a delimited table.
enum class TableKind
{
    Tsv, // tab-separated values
    Csv, // comma-separated values
};

// The field separator of `kind`: a tab or a comma.
char separatorOf(TableKind kind);

// Appends `bytes` with CR, LF, TAB and backslash written as \r, \n, \t and
// \\, NUL as \0, and the other C0 controls and DEL as \xHH (two uppercase hex
// digits, e.g. \x1F); every other byte as it is. The result never breaks a
// line or a tab-separated column.
void appendBackslashEscaped(std::string& out, std::string_view bytes);

// A tsv field: backslash-escaped, then quoted (its quotes doubled) when it
// holds a quote or a #.
void appendTsvField(std::string& out, std::string_view bytes);

// A csv field (RFC 4180): as it is, or quoted (its quotes doubled) when it
// holds a comma, a quote, a CR, an LF or a #.
void appendCsvField(std::string& out, std::string_view bytes);

// appendTsvField or appendCsvField, as `kind` asks.
void appendField(std::string& out, std::string_view bytes, TableKind kind);

// "# name=value\n", the value backslash-escaped so that it stays one line.
void appendSetting(std::string& out, std::string_view name, std::string_view value);

} // namespace quorvel::output
