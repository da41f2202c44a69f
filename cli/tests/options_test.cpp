#include "cli/options.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quorvel::cli {
namespace {

// Arguments and the options they must give.
struct ParseCase
{
    const char* name;
    std::vector<std::string_view> args;
    AnalyseOptions expected;
};

AnalyseOptions withFiles(std::vector<std::string> files)
{
    AnalyseOptions options;
    options.files = std::move(files);
    return options;
}

template <class Options, class Change> Options changed(Options options, Change change)
{
    change(options);
    return options;
}

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParseAnalyse : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseAnalyse, GivesOptions)
{
    const ParseCase& c = GetParam();
    const CommandLine line = parseCommandLine(c.args);
    EXPECT_FALSE(line.showHelp);
    EXPECT_EQ(line.command, Command::Analyse);
    const AnalyseOptions& got = line.analyse;
    EXPECT_EQ(got.files, c.expected.files);
    EXPECT_EQ(got.format, c.expected.format);
    EXPECT_EQ(got.lag, c.expected.lag);
    EXPECT_EQ(got.direction, c.expected.direction);
    EXPECT_EQ(got.output, c.expected.output);
    EXPECT_EQ(got.outputPath, c.expected.outputPath);
}

const AnalyseOptions kOneFile = withFiles({"a.txt"});

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseAnalyse,
    testing::Values(
        ParseCase{"Defaults", {"analyse", "a.txt"}, kOneFile},
        ParseCase{"FormatStandard", {"analyse", "--format", "standard", "a.txt"}, kOneFile},
        ParseCase{"FormatArabic",
                  {"analyse", "--format", "arabic", "a.txt"},
                  changed(kOneFile, [](auto& o) { o.format = InputFormat::ArabicText; })},
        ParseCase{"FormatLines",
                  {"analyse", "--format", "lines", "a.txt"},
                  changed(kOneFile, [](auto& o) { o.format = InputFormat::Lines; })},
        ParseCase{"FormatSpaces",
                  {"analyse", "--format", "spaces", "a.txt"},
                  changed(kOneFile, [](auto& o) { o.format = InputFormat::SpaceDelimited; })},
        ParseCase{"FormatTabs",
                  {"analyse", "--format", "tabs", "a.txt"},
                  changed(kOneFile, [](auto& o) { o.format = InputFormat::TabDelimited; })},
        ParseCase{"FormatUnicode",
                  {"analyse", "--format", "unicode", "a.txt"},
                  changed(kOneFile, [](auto& o) { o.format = InputFormat::UnicodeWords; })},
        // The lag is read as the window reads its lag edit; messages quote it as typed.
        ParseCase{"LagLeadingBlank",
                  {"analyse", "--lag", " 24", "a.txt"},
                  changed(kOneFile,
                          [](auto& o) {
                              o.lag = {24, " 24"};
                          })},
        ParseCase{"LagDollarHex",
                  {"analyse", "--lag", "$A", "a.txt"},
                  changed(kOneFile,
                          [](auto& o) {
                              o.lag = {10, "$A"};
                          })},
        ParseCase{"LagZeroXHex",
                  {"analyse", "--lag", "0x1F", "a.txt"},
                  changed(kOneFile,
                          [](auto& o) {
                              o.lag = {31, "0x1F"};
                          })},
        ParseCase{"LagOne",
                  {"analyse", "--lag", "1", "a.txt"},
                  changed(kOneFile,
                          [](auto& o) {
                              o.lag = {1, "1"};
                          })},
        ParseCase{"DirectionForwards", {"analyse", "--direction", "forwards", "a.txt"}, kOneFile},
        ParseCase{"DirectionBackwards",
                  {"analyse", "--direction", "backwards", "a.txt"},
                  changed(kOneFile, [](auto& o) { o.direction = Direction::Backwards; })},
        ParseCase{"DirectionBoth",
                  {"analyse", "--direction", "both", "a.txt"},
                  changed(kOneFile, [](auto& o) { o.direction = Direction::Both; })},
        ParseCase{"OutputTsv",
                  {"analyse", "--output", "tsv", "a.txt"},
                  changed(kOneFile, [](auto& o) { o.output = OutputKind::Tsv; })},
        ParseCase{"OutputSummary", {"analyse", "--output", "summary", "a.txt"}, kOneFile},
        ParseCase{"OutputFile",
                  {"analyse", "a.txt", "-o", "out.tsv"},
                  changed(kOneFile, [](auto& o) { o.outputPath = "out.tsv"; })},
        ParseCase{"FilesInOrderAmongOptions",
                  {"analyse", "c.txt", "--lag", "3", "a.txt", "--output", "tsv", "b.txt"},
                  changed(withFiles({"c.txt", "a.txt", "b.txt"}),
                          [](auto& o) {
                              o.lag = {3, "3"};
                              o.output = OutputKind::Tsv;
                          })},
        ParseCase{"LastRepeatWins",
                  {"analyse", "--format", "lines", "--format", "tabs", "a.txt"},
                  changed(kOneFile, [](auto& o) { o.format = InputFormat::TabDelimited; })},
        ParseCase{"DoubleDashEndsOptions",
                  {"analyse", "--", "-odd.txt", "--lag"},
                  withFiles({"-odd.txt", "--lag"})}),
    [](const auto& info) { return std::string(info.param.name); });

// Arguments of the growth command and the options they must give.
struct GrowthCase
{
    const char* name;
    std::vector<std::string_view> args;
    GrowthOptions expected;
};

GrowthOptions growthOf(std::vector<std::string> files)
{
    GrowthOptions options;
    options.files = std::move(files);
    return options;
}

void PrintTo(const GrowthCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParseGrowth : public testing::TestWithParam<GrowthCase>
{
};

TEST_P(ParseGrowth, GivesOptions)
{
    const GrowthCase& c = GetParam();
    const CommandLine line = parseCommandLine(c.args);
    EXPECT_FALSE(line.showHelp);
    EXPECT_EQ(line.command, Command::Growth);
    const GrowthOptions& got = line.growth;
    EXPECT_EQ(got.files, c.expected.files);
    EXPECT_EQ(got.format, c.expected.format);
    EXPECT_EQ(got.points, c.expected.points);
    EXPECT_EQ(got.output, c.expected.output);
    EXPECT_EQ(got.outputPath, c.expected.outputPath);
    // The analyse options stay untouched.
    EXPECT_TRUE(line.analyse.files.empty());
    EXPECT_EQ(line.analyse.format, InputFormat::StandardText);
    EXPECT_EQ(line.analyse.output, OutputKind::Summary);
    EXPECT_EQ(line.analyse.outputPath, "");
}

const GrowthOptions kGrowthOfOneFile = growthOf({"a.txt"});

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseGrowth,
    testing::Values(
        GrowthCase{"Defaults", {"growth", "a.txt"}, kGrowthOfOneFile},
        GrowthCase{"FormatLines",
                   {"growth", "--format", "lines", "a.txt"},
                   changed(kGrowthOfOneFile, [](auto& o) { o.format = InputFormat::Lines; })},
        GrowthCase{"FormatArabic",
                   {"growth", "--format", "arabic", "a.txt"},
                   changed(kGrowthOfOneFile, [](auto& o) { o.format = InputFormat::ArabicText; })},
        GrowthCase{"PointsOne",
                   {"growth", "--points", "1", "a.txt"},
                   changed(kGrowthOfOneFile, [](auto& o) { o.points = 1; })},
        GrowthCase{"PointsLeadingZeros",
                   {"growth", "--points", "0050", "a.txt"},
                   changed(kGrowthOfOneFile, [](auto& o) { o.points = 50; })},
        GrowthCase{"PointsLargest32Bit",
                   {"growth", "--points", "4294967295", "a.txt"},
                   changed(kGrowthOfOneFile, [](auto& o) { o.points = 4294967295u; })},
        // More points than any text has tokens: every size, as the largest value.
        GrowthCase{"PointsBeyond32Bits",
                   {"growth", "--points", "4294967296", "a.txt"},
                   changed(kGrowthOfOneFile, [](auto& o) { o.points = 4294967295u; })},
        GrowthCase{"PointsFarBeyond64Bits",
                   {"growth", "--points", "123456789012345678901234567890", "a.txt"},
                   changed(kGrowthOfOneFile, [](auto& o) { o.points = 4294967295u; })},
        GrowthCase{"OutputTsv", {"growth", "--output", "tsv", "a.txt"}, kGrowthOfOneFile},
        GrowthCase{"OutputCsv",
                   {"growth", "--output", "csv", "a.txt"},
                   changed(kGrowthOfOneFile, [](auto& o) { o.output = TableKind::Csv; })},
        GrowthCase{"OutputFile",
                   {"growth", "a.txt", "-o", "out.csv"},
                   changed(kGrowthOfOneFile, [](auto& o) { o.outputPath = "out.csv"; })},
        GrowthCase{"FilesInOrderAmongOptions",
                   {"growth", "c.txt", "--points", "7", "a.txt", "--output", "csv", "b.txt"},
                   changed(growthOf({"c.txt", "a.txt", "b.txt"}),
                           [](auto& o) {
                               o.points = 7;
                               o.output = TableKind::Csv;
                           })},
        GrowthCase{"LastRepeatWins",
                   {"growth", "--points", "3", "--points", "9", "a.txt"},
                   changed(kGrowthOfOneFile, [](auto& o) { o.points = 9; })},
        GrowthCase{"DoubleDashEndsOptions",
                   {"growth", "--", "-odd.txt", "--points"},
                   growthOf({"-odd.txt", "--points"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseCommandLine, HelpWherever)
{
    const std::vector<std::vector<std::string_view>> asksForHelp = {{"--help"},
                                                                    {"-h"},
                                                                    {"analyse", "--help"},
                                                                    {"analyse", "a.txt", "-h"},
                                                                    {"growth", "--help"},
                                                                    {"growth", "a.txt", "-h"}};
    for (const auto& args : asksForHelp) {
        EXPECT_TRUE(parseCommandLine(args).showHelp) << args.back();
    }
}

// Arguments and the one-line message they must be refused with.
struct ErrorCase
{
    const char* name;
    std::vector<std::string_view> args;
    std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.message;
}

class ParseErrors : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(ParseErrors, ThrowsUsageErrorWithMessage)
{
    const ErrorCase& c = GetParam();
    try {
        parseCommandLine(c.args);
        ADD_FAILURE() << "accepted";
    } catch (const UsageError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseErrors,
    testing::Values(
        ErrorCase{"NoArguments",
                  {},
                  "missing command: try 'quorvel-cli analyse FILE...', 'quorvel-cli growth "
                  "FILE...' or --help"},
        ErrorCase{"UnknownCommand",
                  {"analyze", "a.txt"},
                  "unknown command 'analyze': the command is 'analyse' or 'growth'"},
        ErrorCase{"CommandIsCaseSensitive",
                  {"Growth", "a.txt"},
                  "unknown command 'Growth': the command is 'analyse' or 'growth'"},
        ErrorCase{"OptionBeforeCommand",
                  {"--lag", "5", "a.txt"},
                  "missing command before '--lag': the command is 'analyse' or 'growth'"},
        ErrorCase{"GrowthOptionBeforeCommand",
                  {"--points", "5", "growth", "a.txt"},
                  "missing command before '--points': the command is 'analyse' or 'growth'"},
        ErrorCase{"NoFile", {"analyse"}, "missing FILE: name at least one text file to analyse"},
        ErrorCase{"OnlyOptions",
                  {"analyse", "--output", "tsv"},
                  "missing FILE: name at least one text file to analyse"},
        ErrorCase{"UnknownOption", {"analyse", "--bogus", "a.txt"}, "unknown option '--bogus'"},
        ErrorCase{"LagWithEquals", {"analyse", "--lag=5", "a.txt"}, "unknown option '--lag=5'"},
        ErrorCase{
            "UnknownFormat",
            {"analyse", "--format", "xml", "a.txt"},
            "unknown format 'xml' (expected standard, arabic, lines, spaces, tabs or unicode)"},
        ErrorCase{"FormatIsCaseSensitive",
                  {"analyse", "--format", "Standard", "a.txt"},
                  "unknown format 'Standard' (expected standard, arabic, lines, spaces, tabs or "
                  "unicode)"},
        ErrorCase{"UnknownDirection",
                  {"analyse", "--direction", "up", "a.txt"},
                  "unknown direction 'up' (expected forwards, backwards or both)"},
        ErrorCase{"UnknownOutput",
                  {"analyse", "--output", "csv", "a.txt"},
                  "unknown output 'csv' (expected tsv or summary)"},
        ErrorCase{"LagWithoutValue", {"analyse", "a.txt", "--lag"}, "option '--lag' needs a value"},
        ErrorCase{"FormatWithoutValue",
                  {"analyse", "a.txt", "--format"},
                  "option '--format' needs a value"},
        ErrorCase{
            "OutputFileWithoutValue", {"analyse", "a.txt", "-o"}, "option '-o' needs a value"},
        // The engine's own message for a lag it cannot read.
        ErrorCase{"LagNotANumber",
                  {"analyse", "--lag", "abc", "a.txt"},
                  "''abc'' is not a valid integer value."},
        ErrorCase{"LagTrailingBlank",
                  {"analyse", "--lag", "24 ", "a.txt"},
                  "''24 '' is not a valid integer value."},
        ErrorCase{
            "LagEmpty", {"analyse", "--lag", "", "a.txt"}, "'''' is not a valid integer value."},
        ErrorCase{"LagTooLarge",
                  {"analyse", "--lag", "2147483648", "a.txt"},
                  "''2147483648'' is not a valid integer value."},
        ErrorCase{"LagNonAscii",
                  {"analyse", "--lag", "\xC3\xA9", "a.txt"},
                  "''\xC3\xA9'' is not a valid integer value."},
        // Lags below 1 have no window; hex is a 32-bit pattern and may read as one.
        ErrorCase{
            "LagZero", {"analyse", "--lag", "0", "a.txt"}, "--lag must be 1 or more, not '0'"},
        ErrorCase{"LagNegative",
                  {"analyse", "--lag", "-5", "a.txt"},
                  "--lag must be 1 or more, not '-5'"},
        ErrorCase{"LagHexReadAsMinusOne",
                  {"analyse", "--lag", "0xFFFFFFFF", "a.txt"},
                  "--lag must be 1 or more, not '0xFFFFFFFF' (read as -1)"},
        ErrorCase{"LagSmallestInteger",
                  {"analyse", "--lag", "-2147483648", "a.txt"},
                  "--lag must be 1 or more, not '-2147483648'"},
        ErrorCase{"OutputFileEmpty",
                  {"analyse", "a.txt", "-o", ""},
                  "option '-o' needs a file name, not ''"},
        // Each command refuses the other's options by name.
        ErrorCase{"PointsForAnalyse",
                  {"analyse", "--points", "5", "a.txt"},
                  "option '--points' does not apply to 'analyse'"},
        ErrorCase{"LagForGrowth",
                  {"growth", "--lag", "5", "a.txt"},
                  "option '--lag' does not apply to 'growth'"},
        ErrorCase{"DirectionForGrowth",
                  {"growth", "a.txt", "--direction", "both"},
                  "option '--direction' does not apply to 'growth'"},
        ErrorCase{
            "GrowthNoFile", {"growth"}, "missing FILE: name at least one text file to analyse"},
        ErrorCase{
            "GrowthUnknownOption", {"growth", "--bogus", "a.txt"}, "unknown option '--bogus'"},
        ErrorCase{
            "GrowthUnknownFormat",
            {"growth", "--format", "xml", "a.txt"},
            "unknown format 'xml' (expected standard, arabic, lines, spaces, tabs or unicode)"},
        ErrorCase{"GrowthOutputSummary",
                  {"growth", "--output", "summary", "a.txt"},
                  "unknown output 'summary' (expected tsv or csv)"},
        ErrorCase{"PointsWithoutValue",
                  {"growth", "a.txt", "--points"},
                  "option '--points' needs a value"},
        ErrorCase{"GrowthOutputFileEmpty",
                  {"growth", "a.txt", "-o", ""},
                  "option '-o' needs a file name, not ''"},
        // --points takes decimal digits only, and at least 1.
        ErrorCase{"PointsZero",
                  {"growth", "--points", "0", "a.txt"},
                  "--points must be an integer, 1 or more, not '0'"},
        ErrorCase{"PointsZeros",
                  {"growth", "--points", "000", "a.txt"},
                  "--points must be an integer, 1 or more, not '000'"},
        ErrorCase{"PointsNegative",
                  {"growth", "--points", "-5", "a.txt"},
                  "--points must be an integer, 1 or more, not '-5'"},
        ErrorCase{"PointsEmpty",
                  {"growth", "--points", "", "a.txt"},
                  "--points must be an integer, 1 or more, not ''"},
        ErrorCase{"PointsNotANumber",
                  {"growth", "--points", "many", "a.txt"},
                  "--points must be an integer, 1 or more, not 'many'"},
        ErrorCase{"PointsFraction",
                  {"growth", "--points", "2.5", "a.txt"},
                  "--points must be an integer, 1 or more, not '2.5'"},
        ErrorCase{"PointsWithBlank",
                  {"growth", "--points", " 50", "a.txt"},
                  "--points must be an integer, 1 or more, not ' 50'"},
        ErrorCase{"PointsWithSign",
                  {"growth", "--points", "+50", "a.txt"},
                  "--points must be an integer, 1 or more, not '+50'"},
        ErrorCase{"PointsHex",
                  {"growth", "--points", "0x10", "a.txt"},
                  "--points must be an integer, 1 or more, not '0x10'"},
        ErrorCase{
            "PointsWithEquals", {"growth", "--points=5", "a.txt"}, "unknown option '--points=5'"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorvel::cli
