/*
 * Tests the TSV block the CLI writes for an analysis: one line of eleven tab-separated fields per
 * token, then nine trailer lines of the form "# name=value". Most tests run analyseToTsv on a
 * short text, parse the result with parseTsv and check the fields. Some compare them with
 * hand-derived values, others with the Analysis the call filled in, whose records and ranges allow
 * exact bit comparisons. The checks cover the token columns, colour scales per direction and
 * palette, escaping of the token text, the trailer counts and ranges, and writing through an
 * OutputBuffer in small chunks.
 */
#include "cli/output_buffer.h"
#include "cli/tests/tsv_table.h"
#include "cli/tsv_output.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace quorvel::cli {
namespace {

using namespace std::string_literals;

using testing::analyseToTsv;
using testing::parseDouble;
using testing::parseTsv;
using testing::TsvTable;

constexpr InputFormat kSpaces = InputFormat::SpaceDelimited;

// Field positions of a token line.
enum Column
{
    Index,
    position,
    length,
    typesSoFar,
    typesFromEnd,
    difference,
    differenceBackwards,
    metric,
    metricBackwards,
    Colour,
    Token,
};

// Compares bit patterns, so 0.0 and -0.0 count as different, and a printed value must parse back
// to exactly the stored double.
bool sameBits(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

TEST(TsvOutput, TokenColumnsOfSmallSpaceDelimitedText)
{
    Analysis a;
    const TsvTable table = parseTsv(analyseToTsv(a, u"a b a c", kSpaces, 3, Direction::Forwards));

    EXPECT_EQ(table.header + "\n", kTsvHeader);
    // index, Pos, Delka, TTRM, TTRMrev, token: a space ends (and belongs to)
    // every token but the last.
    const std::vector<std::vector<std::string>> expected = {
        {"0", "0", "2", "1", "3", "a"},
        {"1", "2", "2", "2", "3", "b"},
        {"2", "4", "2", "2", "2", "a"},
        {"3", "6", "1", "3", "1", "c"},
    };
    ASSERT_EQ(table.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::vector<std::string>& row = table.rows[i];
        ASSERT_EQ(row.size(), 11u) << "line " << i;
        EXPECT_EQ((std::vector<std::string>{row[Index], row[position], row[length], row[typesSoFar],
                                            row[typesFromEnd], row[Token]}),
                  expected[i]);
        // The colour is "0x" followed by eight uppercase hex digits.
        EXPECT_TRUE(std::regex_match(row[Colour], std::regex("0x[0-9A-F]{8}"))) << row[Colour];
    }
}

// Expected types of a sample of s tokens from {a, a, b, c}: 1, 11/6, 5/2, 3.
TEST(TsvOutput, DiffColumnsFollowTheSamplingModel)
{
    Analysis a;
    const TsvTable table = parseTsv(analyseToTsv(a, u"a b a c", kSpaces, 3, Direction::Forwards));
    // Difference is observed types minus the expected count. For s=2, a is missed with chance 1/6
    // and b and c each 1/2, which gives 5/6+1/2+1/2 = 11/6. The first and last tokens match
    // exactly, so both are 0. Backwards, token 2 has 2 tokens from the end and token 1 has 3.
    const double expectedDiff[] = {0, 2 - 11.0 / 6, 2 - 2.5, 0};
    const double expectedDiffRev[] = {0, 3 - 2.5, 2 - 11.0 / 6, 0};
    ASSERT_EQ(table.rows.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(parseDouble(table.rows[i][difference]), expectedDiff[i], 1e-12)
            << "token " << i;
        EXPECT_NEAR(parseDouble(table.rows[i][differenceBackwards]), expectedDiffRev[i], 1e-12)
            << "token " << i;
    }
}

// A text long enough for metrics of both signs.
std::u16string variedText()
{
    const char16_t* const words[] = {u"the",    u"of",  u"a",    u"word", u"text", u"grows",
                                     u"slowly", u"and", u"then", u"fast", u"new",  u"rare"};
    std::u16string text;
    // A fixed-seed linear congruential generator gives the same text on every run. The upper bits,
    // state >> 16, pick the word.
    uint32_t state = 12345;
    for (int i = 0; i < 600; ++i) {
        state = state * 1103515245u + 12345u;
        const uint32_t r = (state >> 16) % 100;
        // Common words early, new ones late, so growth departs from the model.
        const std::size_t word = i < 300 ? r % 4 : 4 + r % 8;
        text += words[word];
        text += u' ';
    }
    return text;
}

TEST(TsvOutput, DoublesReadBackExactly)
{
    Analysis a;
    const TsvTable table = parseTsv(analyseToTsv(a, variedText(), kSpaces, 7, Direction::Forwards));
    ASSERT_EQ(table.rows.size(), a.tokens.size());
    for (std::size_t i = 0; i < a.tokens.size(); ++i) {
        const TokenRecord& r = a.tokens.record(i);
        const std::vector<std::string>& row = table.rows[i];
        // Each double field must parse back to the exact stored double, not just a close value.
        EXPECT_TRUE(sameBits(parseDouble(row[difference]), r.difference)) << row[difference];
        EXPECT_TRUE(sameBits(parseDouble(row[differenceBackwards]), r.differenceBackwards))
            << row[differenceBackwards];
        EXPECT_TRUE(sameBits(parseDouble(row[metric]), r.metric)) << row[metric];
        EXPECT_TRUE(sameBits(parseDouble(row[metricBackwards]), r.metricBackwards))
            << row[metricBackwards];
    }
}

// The colour scale runs from pure red at the range minimum through white at
// zero to pure green at the maximum, for the metric of the chosen direction.
class TsvColourByDirection : public ::testing::TestWithParam<Direction>
{
};

double directionValue(const std::vector<std::string>& row, Direction direction)
{
    const double forwards = parseDouble(row[metric]);
    const double backwards = parseDouble(row[metricBackwards]);
    switch (direction) {
    case Direction::Forwards:
        return forwards;
    case Direction::Backwards:
        return backwards;
    default:
        // For Both, the two metrics are added in long double and rounded once to double.
        return static_cast<double>(static_cast<long double>(forwards) + backwards);
    }
}

TEST_P(TsvColourByDirection, ExtremesAreGreenAndRedAndZeroIsWhite)
{
    const Direction direction = GetParam();
    Analysis a;
    const TsvTable table = parseTsv(analyseToTsv(a, variedText(), kSpaces, 7, direction));
    // Both extremes start at 0, so the asserts below pass only if the text has values of both
    // signs.
    double maximum = 0;
    double minimum = 0;
    for (const auto& row : table.rows) {
        maximum = std::max(maximum, directionValue(row, direction));
        minimum = std::min(minimum, directionValue(row, direction));
    }
    ASSERT_GT(maximum, 0);
    ASSERT_LT(minimum, 0);
    int greens = 0, reds = 0, whites = 0;
    for (const auto& row : table.rows) {
        const double value = directionValue(row, direction);
        // In these colour words red is the low byte and green the next, so pure green is
        // 0x0000FF00 and pure red is 0x000000FF.
        if (value == maximum) {
            EXPECT_EQ(row[Colour], "0x0000FF00") << "token " << row[Index];
            ++greens;
        } else if (value == minimum) {
            EXPECT_EQ(row[Colour], "0x000000FF") << "token " << row[Index];
            ++reds;
        } else if (value == 0) {
            EXPECT_EQ(row[Colour], "0x00FFFFFF") << "token " << row[Index];
            ++whites;
        }
    }
    EXPECT_GT(greens, 0);
    EXPECT_GT(reds, 0);
    // No combined value of this text is exactly zero.
    if (direction != Direction::Both) {
        EXPECT_GT(whites, 0);
    }
}

// Gives each instantiation a readable test name instead of an index.
std::string directionName(const ::testing::TestParamInfo<Direction>& info)
{
    switch (info.param) {
    case Direction::Forwards:
        return "Forwards";
    case Direction::Backwards:
        return "Backwards";
    default:
        return "Both";
    }
}

INSTANTIATE_TEST_SUITE_P(AllDirections, TsvColourByDirection,
                         ::testing::Values(Direction::Forwards, Direction::Backwards,
                                           Direction::Both),
                         directionName);

// Every token's colour is its value's colour on the chosen palette, within
// the direction's range; the other columns do not depend on the palette.
TEST(TsvOutput, PaletteColoursEveryTokenOnItsScale)
{
    Analysis greenRed;
    const TsvTable reference = parseTsv(analyseToTsv(greenRed, variedText(), kSpaces, 7,
                                                     Direction::Forwards, ColourScale::GreenRed));
    // Every palette is checked against the GreenRed run as reference. The expected colour is
    // computed with ScaleColour over the forwards range.
    for (const ColourScaleNames& palette : kColourScales) {
        Analysis a;
        const TsvTable table =
            parseTsv(analyseToTsv(a, variedText(), kSpaces, 7, Direction::Forwards, palette.scale));
        const ValueRange range = MetricRange(a.ranges, Direction::Forwards);
        ASSERT_EQ(table.rows.size(), reference.rows.size());
        std::size_t greenRedColours = 0;
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const auto& row = table.rows[i];
            // Holds "0x", eight hex digits and the terminating NUL.
            char expected[11];
            std::snprintf(
                expected, sizeof expected, "0x%08X",
                ScaleColour(palette.scale, parseDouble(row[metric]), range.minimum, range.maximum));
            EXPECT_EQ(row[Colour], expected) << palette.name << " token " << i;
            if (reference.rows[i][Colour] != "0x00FFFFFF") // white on two scales
                greenRedColours += row[Colour] == reference.rows[i][Colour];
            // All columns except Colour must equal the reference, whatever the palette.
            for (int column = Index; column <= Token; ++column) {
                if (column != Colour) {
                    EXPECT_EQ(row[column], reference.rows[i][column]) << palette.name;
                }
            }
        }
        // No token colour other than white may be shared with GreenRed.
        if (palette.scale != ColourScale::GreenRed) {
            EXPECT_EQ(greenRedColours, 0u) << palette.name;
        }
    }
}

TEST(TsvOutput, TokenColumnIsEscapedUtf8)
{
    Analysis a;
    const TsvTable table = parseTsv(
        analyseToTsv(a, u"x\r\ny\tz\\w \u00E9\U0001D538 q", kSpaces, 2, Direction::Forwards));
    ASSERT_EQ(table.rows.size(), 3u);
    for (const auto& row : table.rows)
        ASSERT_EQ(row.size(), 11u);
    EXPECT_EQ(table.rows[0][Token], "x\\r\\ny\\tz\\\\w");
    EXPECT_EQ(table.rows[1][Token], "\xC3\xA9\xF0\x9D\x94\xB8");
    EXPECT_EQ(table.rows[2][Token], "q");
    // The span of the first token counts the paragraph break once.
    EXPECT_EQ(table.rows[0][length], "8");
}

// Control characters never reach the output raw: NUL as \0, the other C0
// controls and DEL as \xHH. C1 controls are ordinary UTF-8.
TEST(TsvOutput, ControlCharactersInTokensAreEscaped)
{
    Analysis a;
    // The s suffix makes a std::u16string that keeps the embedded NUL, which a plain literal would
    // end at.
    const std::u16string text = u"a\0b \x01\x1F \x7F~ \x1B[0m \u0085 z"s;
    const TsvTable table = parseTsv(analyseToTsv(a, text, kSpaces, 2, Direction::Forwards));
    ASSERT_EQ(table.rows.size(), 6u);
    const std::vector<std::string> expected = {"a\\0b",    "\\x01\\x1F", "\\x7F~",
                                               "\\x1B[0m", "\xC2\x85",   "z"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(table.rows[i].size(), 11u) << i;
        EXPECT_EQ(table.rows[i][Token], expected[i]) << i;
    }
}

// Token, type and spectrum class counts in the trailing lines.
struct CountCase
{
    const char16_t* text;
    // N is the token count, V the type count and F the number of distinct frequencies. In "a b a
    // c", a occurs twice and b and c once each, which gives the frequencies {1, 2}, so F=2.
    std::size_t N, V, F;
};

// gtest uses this to show the parameter in failure messages; the text is left out.
void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << "N=" << c.N << " V=" << c.V << " F=" << c.F;
}

class TsvTrailer : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(TsvTrailer, CountsThenRangesInOrder)
{
    const CountCase& c = GetParam();
    Analysis a;
    const TsvTable table = parseTsv(analyseToTsv(a, c.text, kSpaces, 2, Direction::Forwards));
    EXPECT_EQ(table.rows.size(), c.N);
    const std::vector<std::string> names = {"N",
                                            "V",
                                            "F",
                                            "MaxHodnotaMetriky",
                                            "MinHodnotaMetriky",
                                            "MaxHodnotaMetrikyRev",
                                            "MinHodnotaMetrikyRev",
                                            "MaxHodnotaMetrikyDohromady",
                                            "MinHodnotaMetrikyDohromady"};
    ASSERT_EQ(table.trailer.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(table.trailer[i].starts_with("# " + names[i] + "=")) << table.trailer[i];
    // Counts are checked as exact decimal strings.
    EXPECT_EQ(table.trailer[0], "# N=" + std::to_string(c.N));
    EXPECT_EQ(table.trailer[1], "# V=" + std::to_string(c.V));
    EXPECT_EQ(table.trailer[2], "# F=" + std::to_string(c.F));
    const MetricRanges& r = a.ranges;
    // For each direction the max comes before the min, in the order of the names.
    const double ranges[] = {r.maxForwards,  r.minForwards, r.maxBackwards,
                             r.minBackwards, r.maxCombined, r.minCombined};
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string& line = table.trailer[3 + i];
        // Parses the value after the first '=' and requires the exact bits of the stored range.
        EXPECT_TRUE(sameBits(parseDouble(line.substr(line.find('=') + 1)), ranges[i])) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, TsvTrailer,
                         ::testing::Values(CountCase{u"a b a c", 4, 3, 2},
                                           CountCase{u"a a a b c d d", 7, 4, 3},
                                           // Frequencies 1, 2, 3, 1: a repeat that is not adjacent.
                                           CountCase{u"a b c d b c c", 7, 4, 3},
                                           CountCase{u"x y z", 3, 3, 1}, CountCase{u"", 0, 0, 0}),
                         [](const auto& info) { return "Text" + std::to_string(info.index); });

TEST(TsvOutput, EmptyTextHasResetRanges)
{
    Analysis a;
    const TsvTable table = parseTsv(analyseToTsv(a, u"", kSpaces, 10, Direction::Forwards));
    EXPECT_TRUE(table.rows.empty());
    ASSERT_EQ(table.trailer.size(), 9u);
    // With no tokens the ranges keep their reset values, printed exactly as shown.
    EXPECT_EQ(table.trailer[3], "# MaxHodnotaMetriky=0");
    EXPECT_EQ(table.trailer[4], "# MinHodnotaMetriky=1e+13");
}

// Flushing in small chunks must not lose, repeat or reorder any text.
TEST(TsvOutput, SmallChunksGiveTheSameText)
{
    Analysis a;
    const std::string whole = analyseToTsv(a, variedText(), kSpaces, 3, Direction::Both);
    std::ostringstream sink;
    // The same analysis is written again through an OutputBuffer of 7 into its own sink.
    OutputBuffer out(sink, 7);
    writeTsvBlock(out, a, Direction::Both, ColourScale::GreenRed);
    // The flush sends the text still buffered to the sink before the comparison.
    out.flush();
    EXPECT_EQ(sink.str(), whole);
}

} // namespace
} // namespace quorvel::cli
