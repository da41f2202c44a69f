/*
 * Test helpers that split printed tables back into comment lines, header and fields, read numeric
 * fields back as doubles, and run texts through TokenTableWriter to get the exact text an analyse
 * table would hold. parseTokenTable and parseTable both fail the test on output without a final
 * newline. Both drop that newline and split the rest at '\n' with splitString. They differ only in
 * how the leading lines are grouped. analyseToTable and tableOfTexts build AnalyseOptions from a
 * TableRequest and write into an OutputBuffer over a string stream, which must be flushed before
 * the stream is read.
 */
#include "cli/tests/tsv_table.h"

#include "cli/output_buffer.h"
#include "cli/token_table.h"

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
    // Every separator yields a split, so empty text gives one empty part and "a,,b" with ',' gives
    // "a", "" and "b".
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // On the last part end is npos, so end - start is a huge count that substr clamps to the
        // rest of the text.
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

TokenTable parseTokenTable(std::string_view table, char separator)
{
    TokenTable parsed;
    if (!table.ends_with('\n')) {
        ADD_FAILURE() << "the table does not end with a newline: " << table;
        return parsed;
    }
    // The final newline is cut first so that the split yields no trailing empty line. Only the
    // first line not starting with "# " becomes the header, so the # lines of later files still go
    // to comments.
    for (const std::string& line : splitString(table.substr(0, table.size() - 1), '\n')) {
        if (line.starts_with("# "))
            parsed.comments.push_back(line);
        else if (parsed.header.empty())
            parsed.header = line;
        else
            parsed.rows.push_back(splitString(line, separator));
    }
    return parsed;
}

double parseDouble(const std::string& field)
{
    double value = 0;
    // The whole field must be consumed: "1.5x" stops early and throws, and an empty field throws
    // because from_chars reports an error for it.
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
        // The header is the first line not starting with '#'. It is added to start before inStart
        // turns false, so "# a", "h", "1" gives start "# a\nh\n" and one row, ["1"].
        inStart = inStart && line.starts_with('#');
    }
    return table;
}

double readDouble(const std::string& field)
{
    char* end = nullptr;
    const double value = std::strtod(field.c_str(), &end);
    // end points at the first unread character. For an empty field it already points at the
    // terminator, which is why emptiness is checked separately.
    EXPECT_TRUE(!field.empty() && *end == '\0') << "not a number: '" << field << "'";
    return value;
}

namespace {

AnalyseOptions optionsOf(const TableRequest& request)
{
    AnalyseOptions options;
    options.format = request.format;
    // The lag is passed both as the number and as its decimal text, e.g. 2 and "2".
    options.lag = {request.lag, std::to_string(request.lag)};
    options.direction = request.direction;
    options.palette = request.palette;
    return options;
}

} // namespace

std::string analyseToTable(Analysis& analysis, std::u16string_view text,
                           const TableRequest& request)
{
    // The analysis stays in the caller's object, so a test can compare the table with the values
    // behind it.
    analysis.analyse(text, request.format, request.lag);
    const AnalyseOptions options = optionsOf(request);
    std::ostringstream sink;
    OutputBuffer out(sink);
    // The temporary writer keeps a reference to options, which outlives it. It writes the
    // settings, this file's # lines, the header and the token lines, with no file column.
    TokenTableWriter(options, request.kind, false).appendFile(out, request.path, analysis);
    // Without this flush, lines still held by the buffer would be missing from sink.
    out.flush();
    return sink.str();
}

std::string tableOfTexts(const std::vector<NamedText>& texts, const TableRequest& request)
{
    const AnalyseOptions options = optionsOf(request);
    std::ostringstream sink;
    OutputBuffer out(sink);
    // One writer serves every text, so the settings and header appear once. The file column comes
    // from the request or from having two or more texts.
    TokenTableWriter writer(options, request.kind, request.fileColumn || texts.size() > 1);
    for (const NamedText& text : texts) {
        Analysis analysis;
        analysis.analyse(text.text, request.format, request.lag);
        writer.appendFile(out, text.path, analysis);
    }
    out.flush();
    return sink.str();
}

} // namespace quorvel::cli::testing
