/*
 * Checks the plain-text summary block for one analysed file. summaryOf renders a FileAnalysis
 * through writeSummary into a string, and the tests split that string into lines. rangeOf and
 * isSeconds then read the metric ranges and stage times back. One test compares the counts and the
 * three ranges with the engine's own values and checks the seconds line of five timed stages; the
 * other checks that a text without tokens gets one explaining line instead of ranges.
 */
#include "cli/summary_output.h"
#include "cli/tests/tsv_table.h"

#include <gtest/gtest.h>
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
    // The buffer is flushed before the stream is read, so that text still held in it reaches the
    // returned string.
    out.flush();
    return sink.str();
}

// "  label:  max X, min Y" read back as {X, Y}; {-1, -1} for another line.
std::pair<double, double> rangeOf(const std::string& line, const std::string& label)
{
    const std::string start = "  " + label + ":";
    const std::size_t max = line.find(" max ");
    const std::size_t min = line.find(", min ");
    // Only spaces may lie between the label's colon and " max ": in "  forwards:  max 2, min -1"
    // the start is 11 characters long and the first non-space after it is the 'm' at max + 1, so a
    // line for another label fails.
    if (!line.starts_with(start) || max == std::string::npos || min == std::string::npos ||
        line.find_first_not_of(' ', start.size()) != max + 1)
        return {-1, -1};
    // The offsets 5 and 6 are the lengths of " max " and ", min ", so the maximum is the text
    // between them and the minimum runs to the line's end.
    return {parseDouble(line.substr(max + 5, min - max - 5)), parseDouble(line.substr(min + 6))};
}

// Seconds with three decimals: "0.250".
bool isSeconds(const std::string& text)
{
    // Requires at least one digit before the point, exactly three after it and no second point:
    // "0.250" passes, while ".250", "0.25" and "1.2.3" fail.
    const std::size_t point = text.find('.');
    return point != std::string::npos && point > 0 && text.size() == point + 4 &&
           text.find_first_not_of("0123456789.") == std::string::npos &&
           text.find('.', point + 1) == std::string::npos;
}

TEST(SummaryOutput, BlockOfCountsRangesAndTimes)
{
    FileAnalysis file;
    file.path = "corpus/one.txt";
    file.readSeconds = 0.25;
    file.analysis.analyse(u"a b a c d d e a b f g a", InputFormat::SpaceDelimited, 3);
    const MetricRanges& r = file.analysis.ranges();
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
    const std::string secondsStart = "  seconds:   read 0.250, ";
    ASSERT_TRUE(lines[5].starts_with(secondsStart)) << lines[5];
    const std::vector<std::string> stages = splitString(lines[5].substr(secondsStart.size()), ',');
    const std::vector<std::string> names = {"segmentation", "counting", "spectrum", "expectation",
                                            "lag metric"};
    ASSERT_EQ(stages.size(), names.size()) << lines[5];
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Every stage after the first keeps the space that followed its comma, as in " counting
        // 0.001".
        const std::string prefix = (i == 0 ? "" : " ") + names[i] + " ";
        EXPECT_TRUE(stages[i].starts_with(prefix) && isSeconds(stages[i].substr(prefix.size())))
            << stages[i];
    }
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "");
}

// A text without tokens has no metric: its ranges hold only their reset
// values (0 and 1e+13), which the summary never shows.
TEST(SummaryOutput, TextWithoutTokensSaysSo)
{
    // The second text holds only punctuation, digits and a line break, and as standard text it
    // gives no tokens, just like the empty one.
    for (const char16_t* text : {u"", u"... 1914!\r\n"}) {
        FileAnalysis file;
        file.path = "empty.txt";
        file.analysis.analyse(text, InputFormat::StandardText, 10);
        const std::string summary = summaryOf(file);
        const std::vector<std::string> lines = splitString(summary, '\n');
        // Six lines rather than eight, because the three range lines become one message.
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
