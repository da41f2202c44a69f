#include "cli/summary_output.h"
#include "cli/tests/tsv_table.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace quorvel::cli {
namespace {

using testing::parseDouble;
using testing::splitString;

std::string summaryOf(const FileAnalysis& file)
{
    std::ostringstream sink;
    OutputBuffer out(sink);
    writeSummary(out, file);
    out.flush();
    return sink.str();
}

// "  label max X, min Y" read back as {X, Y}.
std::pair<double, double> rangeOf(const std::string& line, const std::string& label)
{
    const std::regex pattern("  " + label + ": +max (\\S+), min (\\S+)");
    std::smatch match;
    if (!std::regex_match(line, match, pattern))
        return {-1, -1};
    return {parseDouble(match[1]), parseDouble(match[2])};
}

TEST(SummaryOutput, BlockOfCountsRangesAndTimes)
{
    FileAnalysis file;
    file.path = "corpus/one.txt";
    file.readSeconds = 0.25;
    file.analysis.analyse(u"a b a c d d e a b f g a", InputFormat::SpaceDelimited, 3);
    const MetricRanges& r = file.analysis.ranges;
    // The six ranges must differ for the test to tell them apart.
    ASSERT_EQ((std::set<double>{r.maxForwards, r.minForwards, r.maxBackwards, r.minBackwards,
                                r.maxCombined, r.minCombined})
                  .size(),
              6u);

    const std::vector<std::string> lines = splitString(summaryOf(file), '\n');
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "corpus/one.txt");
    // a x4, b x2, d x2, c e f g once: frequencies 1, 2 and 4.
    EXPECT_EQ(lines[1], "  tokens 12, types 7, spectrum classes 3");
    EXPECT_EQ(rangeOf(lines[2], "forwards"), std::make_pair(r.maxForwards, r.minForwards));
    EXPECT_EQ(rangeOf(lines[3], "backwards"), std::make_pair(r.maxBackwards, r.minBackwards));
    EXPECT_EQ(rangeOf(lines[4], "combined"), std::make_pair(r.maxCombined, r.minCombined));
    EXPECT_TRUE(std::regex_match(
        lines[5], std::regex("  seconds: +read 0\\.250, segmentation \\d+\\.\\d{3}, counting "
                             "\\d+\\.\\d{3}, spectrum \\d+\\.\\d{3}, expectation \\d+\\.\\d{3}, "
                             "lag metric \\d+\\.\\d{3}")))
        << lines[5];
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "");
}

// A text without tokens has no metric: its ranges hold only their reset
// values (0 and 1e+13), which the summary never shows.
TEST(SummaryOutput, TextWithoutTokensSaysSo)
{
    for (const char16_t* text : {u"", u"... 1914!\r\n"}) {
        FileAnalysis file;
        file.path = "empty.txt";
        file.analysis.analyse(text, InputFormat::StandardText, 10);
        const std::string summary = summaryOf(file);
        const std::vector<std::string> lines = splitString(summary, '\n');
        ASSERT_EQ(lines.size(), 6u) << summary;
        EXPECT_EQ(lines[0], "empty.txt");
        EXPECT_EQ(lines[1], "  tokens 0, types 0, spectrum classes 0");
        EXPECT_EQ(lines[2], "  no tokens were found, so there is no lag metric");
        EXPECT_TRUE(lines[3].starts_with("  seconds: ")) << lines[3];
        EXPECT_EQ(summary.find("max"), std::string::npos) << summary;
    }
}

} // namespace
} // namespace quorvel::cli
