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

// The analysis of `text` and its tsv output.
std::string analyseToTsv(Analysis& analysis, std::u16string_view text, InputFormat format,
                         int32_t lag, Direction direction,
                         ColourScale palette = ColourScale::GreenRed);

} // namespace quorvel::cli::testing
