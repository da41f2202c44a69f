#include "cli/tests/tsv_table.h"

#include "cli/output_buffer.h"
#include "cli/tsv_output.h"

#include <charconv>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace quorvel::cli::testing {

std::vector<std::string> splitString(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

TsvTable parseTsv(std::string_view tsv)
{
    if (!tsv.ends_with('\n'))
        throw std::invalid_argument("tsv output must end with a newline");
    std::vector<std::string> lines = splitString(tsv.substr(0, tsv.size() - 1), '\n');
    TsvTable table;
    table.header = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].starts_with("# "))
            table.trailer.push_back(lines[i]);
        else
            table.rows.push_back(splitString(lines[i], '\t'));
    }
    return table;
}

double parseDouble(const std::string& field)
{
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size())
        throw std::invalid_argument("not a number: " + field);
    return value;
}

PrintedTable parseTable(std::string_view out, char separator)
{
    PrintedTable table;
    if (!out.ends_with('\n')) {
        ADD_FAILURE() << "output does not end with a newline: " << out;
        return table;
    }
    bool inStart = true;
    for (const std::string& line : splitString(out.substr(0, out.size() - 1), '\n')) {
        if (inStart)
            table.start += line + "\n";
        else
            table.rows.push_back(splitString(line, separator));
        inStart = inStart && line.starts_with('#');
    }
    return table;
}

double readDouble(const std::string& field)
{
    char* end = nullptr;
    const double value = std::strtod(field.c_str(), &end);
    EXPECT_TRUE(!field.empty() && *end == '\0') << "not a number: '" << field << "'";
    return value;
}

std::string analyseToTsv(Analysis& analysis, std::u16string_view text, InputFormat format,
                         int32_t lag, Direction direction, ColourScale palette)
{
    analysis.analyse(text, format, lag);
    std::ostringstream sink;
    OutputBuffer out(sink);
    writeTsvBlock(out, analysis, direction, palette);
    out.flush();
    return sink.str();
}

} // namespace quorvel::cli::testing
