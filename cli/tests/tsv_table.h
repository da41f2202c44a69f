#pragma once

#include "analysis/analysis.h"
#include "analysis/direction.h"
#include "analysis/metric_colour.h"
#include "analysis/segmentation.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel::cli::testing {

// Tsv output split for checking: the header, the token lines as fields and
// the trailing "# " lines as they are.
struct TsvTable
{
    std::string header;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> trailer;
};

std::vector<std::string> splitString(std::string_view text, char separator);
TsvTable parseTsv(std::string_view tsv);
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

// The analysis of `text` and its tsv output.
std::string analyseToTsv(Analysis& analysis, std::u16string_view text, InputFormat format,
                         int32_t lag, Direction direction,
                         ColourScale palette = ColourScale::GreenRed);

} // namespace quorvel::cli::testing
