#pragma once

#include "analysis/analysis.h"
#include "analysis/direction.h"
#include "analysis/metric_colour.h"
#include "analysis/segmentation.h"
#include "cli/options.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel::cli::testing {

// A table of analyse split for checking: the "# " lines before the header,
// those of each further file, the header, and the token lines as fields.
// Fields are split at the separator only: the tests' tokens hold none.
struct TokenTable
{
    std::vector<std::string> comments; // every "# " line, in order
    std::string header;
    std::vector<std::vector<std::string>> rows;
};

std::vector<std::string> splitString(std::string_view text, char separator);
TokenTable parseTokenTable(std::string_view table, char separator = '\t');
double parseDouble(const std::string& field);

// A table printed by the growth or indices command: the lines it starts with
// (any "# " lines and the column header) and the fields of every other line.
struct PrintedTable
{
    std::string start;
    std::vector<std::vector<std::string>> rows;
};

// Output that does not end with a newline fails the test and gives no table.
PrintedTable parseTable(std::string_view out, char separator);

// The double a field reads back as with strtod, as a program reading the
// table would; a field that strtod does not read whole fails the test.
double readDouble(const std::string& field);

// The analysis of `text` and the table analyse writes of it as the file
// `path`, alone.
struct TableRequest
{
    InputFormat format = InputFormat::SpaceDelimited;
    int32_t lag = 2;
    Direction direction = Direction::Forwards;
    ColourScale palette = ColourScale::GreenRed;
    TableKind kind = TableKind::Tsv;
    std::string path = "text.txt";
    bool fileColumn = false; // of tableOfTexts, which also has one for several texts
};
std::string analyseToTable(Analysis& analysis, std::u16string_view text,
                           const TableRequest& request);

// The table analyse writes of several texts, as the files named; with more
// than one, the table has a file column. request.path is not used.
struct NamedText
{
    std::string path;
    std::u16string text;
};
std::string tableOfTexts(const std::vector<NamedText>& texts, const TableRequest& request);

} // namespace quorvel::cli::testing
