// The table of `quorvel-cli analyse --output tsv|csv`, written from the
// engine's analysis of small texts.

#include "analysis/segmentation.h"
#include "cli/output_buffer.h"
#include "cli/tests/tsv_table.h"
#include "cli/token_table.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string_view>

namespace quorvel::cli {
namespace {

using namespace std::string_literals;

using testing::analyseToTable;
using testing::parseDouble;
using testing::parseTokenTable;
using testing::TableRequest;
using testing::TokenTable;

// The columns, in order, as the tool's users know them.
const std::vector<std::string> kColumns = {
    "index",           "position",         "length",     "types_forwards",
    "types_backwards", "expected",         "difference", "difference_backwards",
    "metric",          "metric_backwards", "colour",     "token"};

// Field positions of a token line.
enum Column
{
    Index,
    Position,
    Length,
    TypesForwards,
    TypesBackwards,
    Expected,
    Difference,
    DifferenceBackwards,
    Metric,
    MetricBackwards,
    ColourColumn,
    Token,
};

bool sameBits(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// "\"#RRGGBB\"", upper-case hex digits.
bool isQuotedColour(std::string_view field)
{
    return field.size() == 9 && field.starts_with("\"#") && field.ends_with('"') &&
           field.substr(2, 6).find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

// The token field of each line, as written: the field after the quoted
// colour and its separator, up to the end of the line, or of the quotes
// when it is quoted (a csv field in quotes may hold line breaks).
std::vector<std::string> tokenFields(const std::string& table)
{
    std::vector<std::string> fields;
    for (std::size_t at = table.find("\"#"); at != std::string::npos; at = table.find("\"#", at)) {
        if (!isQuotedColour(std::string_view(table).substr(at, 9))) {
            ++at;
            continue;
        }
        const std::size_t start = at + 10;
        std::size_t end = start;
        if (table[start] == '"') {
            // Past each quote pair up to the closing quote.
            for (end = table.find('"', start + 1); table[end + 1] == '"';
                 end = table.find('"', end + 2)) {
            }
            ++end;
        } else {
            end = table.find('\n', start);
        }
        fields.push_back(table.substr(start, end - start));
        at = end;
    }
    return fields;
}

TableRequest withLag(int32_t lag)
{
    TableRequest request;
    request.lag = lag;
    return request;
}

std::string joined(const std::vector<std::string>& fields, char separator)
{
    std::string line;
    for (const std::string& field : fields)
        line += (line.empty() ? "" : std::string(1, separator)) + field;
    return line;
}

TEST(TokenTable, TokenColumnsOfSmallSpaceDelimitedText)
{
    Analysis a;
    const TokenTable table = parseTokenTable(analyseToTable(a, u"a b a c", withLag(3)));

    EXPECT_EQ(table.header, joined(kColumns, '\t'));
    // index, position, length, types_forwards, types_backwards, token: a
    // space ends (and belongs to) every token but the last.
    const std::vector<std::vector<std::string>> expected = {
        {"0", "0", "2", "1", "3", "a"},
        {"1", "2", "2", "2", "3", "b"},
        {"2", "4", "2", "2", "2", "a"},
        {"3", "6", "1", "3", "1", "c"},
    };
    ASSERT_EQ(table.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::vector<std::string>& row = table.rows[i];
        ASSERT_EQ(row.size(), kColumns.size()) << "line " << i;
        EXPECT_EQ((std::vector<std::string>{row[Index], row[Position], row[Length],
                                            row[TypesForwards], row[TypesBackwards], row[Token]}),
                  expected[i]);
        EXPECT_TRUE(isQuotedColour(row[ColourColumn])) << row[ColourColumn];
    }
}

// Expected types of a sample of s tokens from {a, a, b, c}: E(s) = 3 minus
// the chance that each type is missing, 1, 11/6, 5/2 and 3.
TEST(TokenTable, ExpectedAndDifferencesFollowTheSamplingModel)
{
    Analysis a;
    const TokenTable table = parseTokenTable(analyseToTable(a, u"a b a c", withLag(3)));
    const double expected[] = {1, 11.0 / 6, 2.5, 3};
    const double difference[] = {0, 2 - 11.0 / 6, 2 - 2.5, 0};
    const double differenceBackwards[] = {0, 3 - 2.5, 2 - 11.0 / 6, 0};
    ASSERT_EQ(table.rows.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("token " + std::to_string(i));
        EXPECT_NEAR(parseDouble(table.rows[i][Expected]), expected[i], 1e-12);
        EXPECT_NEAR(parseDouble(table.rows[i][Difference]), difference[i], 1e-12);
        EXPECT_NEAR(parseDouble(table.rows[i][DifferenceBackwards]), differenceBackwards[i], 1e-12);
    }
}

// A text long enough for metrics of both signs.
std::u16string variedText()
{
    const char16_t* const words[] = {u"the",    u"of",  u"a",    u"word", u"text", u"grows",
                                     u"slowly", u"and", u"then", u"fast", u"new",  u"rare"};
    std::u16string text;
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

// Every double reads back as the engine's own; `expected` is the E(s) the
// difference was taken from: types_forwards - expected, in the engine's
// extended precision, is the difference to the last bit.
TEST(TokenTable, DoublesReadBackExactly)
{
    Analysis a;
    const TokenTable table = parseTokenTable(analyseToTable(a, variedText(), withLag(7)));
    ASSERT_EQ(table.rows.size(), a.tokens().size());
    for (std::size_t i = 0; i < a.tokens().size(); ++i) {
        const TokenRecord& r = a.tokens().record(i);
        const std::vector<std::string>& row = table.rows[i];
        SCOPED_TRACE("token " + std::to_string(i));
        EXPECT_TRUE(sameBits(parseDouble(row[Expected]), a.expected()[i])) << row[Expected];
        EXPECT_TRUE(sameBits(parseDouble(row[Difference]), r.difference)) << row[Difference];
        EXPECT_TRUE(sameBits(parseDouble(row[DifferenceBackwards]), r.differenceBackwards))
            << row[DifferenceBackwards];
        EXPECT_TRUE(sameBits(parseDouble(row[Metric]), r.metric)) << row[Metric];
        EXPECT_TRUE(sameBits(parseDouble(row[MetricBackwards]), r.metricBackwards))
            << row[MetricBackwards];
        const long double typesForwards = std::stoul(row[TypesForwards]);
        EXPECT_TRUE(sameBits(static_cast<double>(typesForwards - parseDouble(row[Expected])),
                             parseDouble(row[Difference])))
            << row[TypesForwards] << " - " << row[Expected] << " against " << row[Difference];
    }
}

double directionValue(const std::vector<std::string>& row, Direction direction)
{
    const double forwards = parseDouble(row[Metric]);
    const double backwards = parseDouble(row[MetricBackwards]);
    switch (direction) {
    case Direction::Forwards:
        return forwards;
    case Direction::Backwards:
        return backwards;
    default:
        return static_cast<double>(static_cast<long double>(forwards) + backwards);
    }
}

// The colour of the largest value of the chosen direction is the palette's
// fastest colour, that of the smallest its slowest, that of 0 its middle:
// the anchors as docs/user-guide.md gives them, written #RRGGBB and quoted.
struct PaletteCase
{
    ColourScale palette;
    Direction direction;
    const char* fastest;
    const char* zero;
    const char* slowest;
};

class TokenTableColours : public ::testing::TestWithParam<PaletteCase>
{
};

TEST_P(TokenTableColours, ExtremesAndZeroTakeThePalettesAnchors)
{
    const PaletteCase& c = GetParam();
    TableRequest request = withLag(7);
    request.direction = c.direction;
    request.palette = c.palette;
    Analysis a;
    const TokenTable table = parseTokenTable(analyseToTable(a, variedText(), request));
    double maximum = 0;
    double minimum = 0;
    for (const auto& row : table.rows) {
        maximum = std::max(maximum, directionValue(row, c.direction));
        minimum = std::min(minimum, directionValue(row, c.direction));
    }
    ASSERT_GT(maximum, 0);
    ASSERT_LT(minimum, 0);
    int fastest = 0, slowest = 0, zeros = 0;
    for (const auto& row : table.rows) {
        const double value = directionValue(row, c.direction);
        const std::string& colour = row[ColourColumn];
        if (value == maximum) {
            EXPECT_EQ(colour, "\""s + c.fastest + "\"") << "token " << row[Index];
            ++fastest;
        } else if (value == minimum) {
            EXPECT_EQ(colour, "\""s + c.slowest + "\"") << "token " << row[Index];
            ++slowest;
        } else if (value == 0) {
            EXPECT_EQ(colour, "\""s + c.zero + "\"") << "token " << row[Index];
            ++zeros;
        }
    }
    EXPECT_GT(fastest, 0);
    EXPECT_GT(slowest, 0);
    // No combined value of this text is exactly zero.
    if (c.direction != Direction::Both) {
        EXPECT_GT(zeros, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, TokenTableColours,
    ::testing::Values(
        PaletteCase{ColourScale::GreenRed, Direction::Forwards, "#00FF00", "#FFFFFF", "#FF0000"},
        PaletteCase{ColourScale::GreenRed, Direction::Backwards, "#00FF00", "#FFFFFF", "#FF0000"},
        PaletteCase{ColourScale::GreenRed, Direction::Both, "#00FF00", "#FFFFFF", "#FF0000"},
        PaletteCase{ColourScale::BlueOrange, Direction::Forwards, "#0090E0", "#FFFFFF", "#E69F00"},
        PaletteCase{ColourScale::Greys, Direction::Backwards, "#E0E0E0", "#AAAAAA", "#767676"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Every token's colour is its value's colour on the chosen palette, within
// the direction's range; the other columns do not depend on the palette.
TEST(TokenTable, PaletteColoursEveryTokenOnItsScale)
{
    Analysis greenRed;
    const TokenTable reference =
        parseTokenTable(analyseToTable(greenRed, variedText(), withLag(7)));
    for (const ColourScaleNames& palette : kColourScales) {
        TableRequest request = withLag(7);
        request.palette = palette.scale;
        Analysis a;
        const TokenTable table = parseTokenTable(analyseToTable(a, variedText(), request));
        const ValueRange range = MetricRange(a.ranges(), Direction::Forwards);
        ASSERT_EQ(table.rows.size(), reference.rows.size());
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const auto& row = table.rows[i];
            // A Colour holds red in its low byte.
            const Colour colour =
                ScaleColour(palette.scale, parseDouble(row[Metric]), range.minimum, range.maximum);
            char expected[16];
            std::snprintf(expected, sizeof expected, "\"#%02X%02X%02X\"", colour & 0xFF,
                          colour >> 8 & 0xFF, colour >> 16 & 0xFF);
            EXPECT_EQ(row[ColourColumn], expected) << palette.name << " token " << i;
            for (int column = Index; column <= Token; ++column) {
                if (column != ColourColumn) {
                    EXPECT_EQ(row[column], reference.rows[i][column]) << palette.name;
                }
            }
        }
    }
}

// The token column in each format: tsv escapes what would break a line or a
// column and quotes what a reader would take for a quote or a comment; csv
// quotes.
TEST(TokenTable, TokenColumnInEachFormat)
{
    const std::u16string text = u"x\r\ny\tz\\w \u00E9\U0001D538 #tag say\"hi\" a,b \x01\x7F q"s;
    const struct
    {
        TableKind kind;
        std::vector<std::string> tokens;
    } cases[] = {
        {TableKind::Tsv,
         {"x\\r\\ny\\tz\\\\w", "\xC3\xA9\xF0\x9D\x94\xB8", "\"#tag\"", "\"say\"\"hi\"\"\"", "a,b",
          "\\x01\\x7F", "q"}},
        {TableKind::Csv,
         {"\"x\r\ny\tz\\w\"", "\xC3\xA9\xF0\x9D\x94\xB8", "\"#tag\"", "\"say\"\"hi\"\"\"",
          "\"a,b\"", "\x01\x7F", "q"}},
    };
    for (const auto& c : cases) {
        TableRequest request;
        request.kind = c.kind;
        Analysis a;
        const std::string out = analyseToTable(a, text, request);
        EXPECT_EQ(tokenFields(out), c.tokens) << out;
    }
    // The span of the first token counts the paragraph break once.
    Analysis a;
    EXPECT_EQ(parseTokenTable(analyseToTable(a, text, {})).rows[0][Length], "8");
}

// Control characters never reach a tsv table raw: NUL as \0, the other C0
// controls and DEL as \xHH. C1 controls are ordinary UTF-8.
TEST(TokenTable, ControlCharactersInTsvTokensAreEscaped)
{
    Analysis a;
    const std::u16string text = u"a\0b \x01\x1F \x7F~ \x1B[0m \u0085 z"s;
    const TokenTable table = parseTokenTable(analyseToTable(a, text, {}));
    ASSERT_EQ(table.rows.size(), 6u);
    const std::vector<std::string> expected = {"a\\0b",    "\\x01\\x1F", "\\x7F~",
                                               "\\x1B[0m", "\xC2\x85",   "z"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(table.rows[i].size(), kColumns.size()) << i;
        EXPECT_EQ(table.rows[i][Token], expected[i]) << i;
    }
}

// The "# " lines before the header: the settings, then the file's name,
// counts and metric ranges.
TEST(TokenTable, SettingsAndFileLinesComeBeforeTheHeader)
{
    TableRequest request = withLag(3);
    request.direction = Direction::Both;
    request.palette = ColourScale::Greys;
    request.path = "corpus/one\t#.txt";
    Analysis a;
    const std::string out = analyseToTable(a, u"a b a c d d e a b f g a", request);
    const TokenTable table = parseTokenTable(out);
    ASSERT_TRUE(out.starts_with("# ")) << out;
    EXPECT_EQ(out.find("\n# ", out.find("\nindex\t")), std::string::npos) << "# after the header";
    ASSERT_EQ(table.comments.size(), 15u);
    const std::vector<std::string> start(table.comments.begin(), table.comments.begin() + 9);
    EXPECT_EQ(start, (std::vector<std::string>{
                         "# program=quorvel-cli " QUORVEL_VERSION " (ICU " + IcuVersion() + ")",
                         "# format=spaces", "# lag=3", "# direction=both", "# palette=greys",
                         "# file=corpus/one\\t#.txt",
                         // a x4, b x2, d x2, c e f g once: frequencies 1, 2 and 4.
                         "# tokens=12", "# types=7", "# spectrum_classes=3"}));
    const MetricRanges& r = a.ranges();
    const std::pair<std::string, double> ranges[] = {
        {"forwards_max", r.maxForwards},   {"forwards_min", r.minForwards},
        {"backwards_max", r.maxBackwards}, {"backwards_min", r.minBackwards},
        {"combined_max", r.maxCombined},   {"combined_min", r.minCombined}};
    for (std::size_t i = 0; i < std::size(ranges); ++i) {
        const std::string& line = table.comments[9 + i];
        const std::string prefix = "# " + ranges[i].first + "=";
        ASSERT_TRUE(line.starts_with(prefix)) << line;
        EXPECT_TRUE(sameBits(parseDouble(line.substr(prefix.size())), ranges[i].second)) << line;
    }
}

// Token, type and spectrum class counts.
struct CountCase
{
    const char16_t* text;
    std::size_t tokens, types, classes;
};

void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << "tokens=" << c.tokens << " types=" << c.types << " classes=" << c.classes;
}

class TokenTableCounts : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(TokenTableCounts, CountLinesMatchTheText)
{
    const CountCase& c = GetParam();
    Analysis a;
    const TokenTable table = parseTokenTable(analyseToTable(a, c.text, {}));
    EXPECT_EQ(table.rows.size(), c.tokens);
    const auto has = [&](const std::string& line) {
        return std::find(table.comments.begin(), table.comments.end(), line) !=
               table.comments.end();
    };
    EXPECT_TRUE(has("# tokens=" + std::to_string(c.tokens)));
    EXPECT_TRUE(has("# types=" + std::to_string(c.types)));
    EXPECT_TRUE(has("# spectrum_classes=" + std::to_string(c.classes)));
}

INSTANTIATE_TEST_SUITE_P(Texts, TokenTableCounts,
                         ::testing::Values(CountCase{u"a b a c", 4, 3, 2},
                                           CountCase{u"a a a b c d d", 7, 4, 3},
                                           // Frequencies 1, 2, 3, 1: a repeat that is not adjacent.
                                           CountCase{u"a b c d b c c", 7, 4, 3},
                                           CountCase{u"x y z", 3, 3, 1}),
                         [](const auto& info) { return "Text" + std::to_string(info.index); });

// Without tokens the ranges are undefined: NA, never the reset values
// (0 and 1e+13) they hold; the header still follows, for readers.
TEST(TokenTable, TextWithoutTokensHasNoRanges)
{
    for (const char16_t* text : {u"", u"... 1914!\r\n"}) {
        TableRequest request = withLag(10);
        request.format = InputFormat::StandardText;
        Analysis a;
        const TokenTable table = parseTokenTable(analyseToTable(a, text, request));
        EXPECT_TRUE(table.rows.empty());
        EXPECT_EQ(table.header, joined(kColumns, '\t'));
        ASSERT_EQ(table.comments.size(), 15u);
        const std::vector<std::string> ranges(table.comments.begin() + 6, table.comments.end());
        EXPECT_EQ(ranges, (std::vector<std::string>{
                              "# tokens=0", "# types=0", "# spectrum_classes=0",
                              "# forwards_max=NA", "# forwards_min=NA", "# backwards_max=NA",
                              "# backwards_min=NA", "# combined_max=NA", "# combined_min=NA"}));
    }
}

// Several files in one table: the settings once, the header once after the
// first file's lines, each file's lines before its own rows, and a file
// column first, as a field of the table's format.
TEST(TokenTable, SeveralFilesMakeOneTableWithAFileColumn)
{
    for (const TableKind kind : {TableKind::Tsv, TableKind::Csv}) {
        const char separator = kind == TableKind::Csv ? ',' : '\t';
        Analysis first, second;
        TableRequest request;
        request.kind = kind;
        request.path = "one.txt";
        const std::string firstAlone = analyseToTable(first, u"a b a c", request);
        request.path = "two,#.txt";
        const std::string secondAlone = analyseToTable(second, u"x y x", request);

        AnalyseOptions options;
        options.format = InputFormat::SpaceDelimited;
        options.lag = {2, "2"};
        std::ostringstream sink;
        OutputBuffer out(sink);
        TokenTableWriter writer(options, kind, true);
        writer.appendFile(out, "one.txt", first);
        writer.appendFile(out, "two,#.txt", second);
        out.flush();

        // Each file's table alone, its rows after the file field; of the
        // second, only its own # lines and rows.
        const auto withFile = [&](const std::string& alone, const std::string& field, bool first) {
            std::string expected;
            bool fileLines = false;
            for (const std::string& line : testing::splitString(alone, '\n')) {
                fileLines = fileLines || line.starts_with("# file=");
                if (line.empty() || (!first && !fileLines))
                    continue;
                if (line.starts_with("# "))
                    expected += line + "\n";
                else if (line.starts_with("index") && first)
                    expected += "file" + std::string(1, separator) + line + "\n";
                else if (!line.starts_with("index"))
                    expected += field + separator + line + "\n";
            }
            return expected;
        };
        // Quoted in both formats, for the # (and in csv the comma).
        EXPECT_EQ(sink.str(), withFile(firstAlone, "one.txt", true) +
                                  withFile(secondAlone, "\"two,#.txt\"", false));
    }
}

// Flushing in small chunks must not lose, repeat or reorder any text.
TEST(TokenTable, SmallChunksGiveTheSameText)
{
    Analysis a;
    TableRequest request = withLag(3);
    request.direction = Direction::Both;
    const std::string whole = analyseToTable(a, variedText(), request);
    AnalyseOptions options;
    options.format = request.format;
    options.lag = {3, "3"};
    options.direction = Direction::Both;
    std::ostringstream sink;
    OutputBuffer out(sink, 7);
    TokenTableWriter(options, TableKind::Tsv, false).appendFile(out, request.path, a);
    out.flush();
    EXPECT_EQ(sink.str(), whole);
}

} // namespace
} // namespace quorvel::cli
