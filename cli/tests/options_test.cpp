/*
 * Table-driven tests of ParseCommandLine for the analyse, growth and indices commands. Each
 * parameterised suite pairs arguments with the options struct they must give. The struct is built
 * from a default-constructed one by withFiles, growthOf or indicesOf and then edited by changed,
 * so a case with no edit checks that the parser leaves the defaults alone. ErrorCase lists
 * arguments that must throw UsageError with an exact message, and HelpWherever checks where -h and
 * --help take effect. Each case's name becomes its gtest name through the lambda passed last to
 * INSTANTIATE_TEST_SUITE_P.
 */
#include "cli/options.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::cli {
namespace {

// Arguments and the options they must give.
struct ParseCase
{
    // Becomes the test's name, so it may hold only letters, digits and underscores, as gtest
    // requires of parameter names.
    const char* name;
    // string_views into literals of the case lists, which live as long as the program.
    std::vector<std::string_view> args;
    // The options the parser must give; only the fields GivesOptions compares are checked.
    AnalyseOptions expected;
};

// A default AnalyseOptions holding only these files. Every other field is the value the parser
// must leave when no option sets it.
AnalyseOptions withFiles(std::vector<std::string> files)
{
    AnalyseOptions options;
    options.files = std::move(files);
    return options;
}

// Takes the options by value, so the shared kOneFile, kGrowthOfOneFile and kIndicesOfOneFolder
// stay unedited; `change` edits the copy, which is returned. One template serves all three option
// types.
template <class Options, class Change> Options changed(Options options, Change change)
{
    change(options);
    return options;
}

// gtest prints a parameter this way when a case fails; without it, the struct would be printed as
// raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

// GivesOptions runs once for each ParseCase of the suite below.
class ParseAnalyse : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseAnalyse, GivesOptions)
{
    const ParseCase& c = GetParam();
    // Valid arguments mean no help is asked for, and the command named first is the one chosen.
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_FALSE(line.showHelp);
    EXPECT_EQ(line.command, Command::Analyse);
    const AnalyseOptions& got = line.analyse;
    // Files keep the order given; see FilesInOrderAmongOptions.
    EXPECT_EQ(got.files, c.expected.files);
    EXPECT_EQ(got.format, c.expected.format);
    // lag is compared whole: its value and the text as typed.
    EXPECT_EQ(got.lag, c.expected.lag);
    EXPECT_EQ(got.direction, c.expected.direction);
    EXPECT_EQ(got.output, c.expected.output);
    EXPECT_EQ(got.outputPath, c.expected.outputPath);
}

// The default analyse options for one file, the base that most cases edit.
const AnalyseOptions kOneFile = withFiles({"a.txt"});

// Cases whose expected options equal kOneFile show the defaults: --format standard, --direction
// forwards, --palette green-red and --output summary give what no option gives. Options may also
// follow the files, as in PaletteGreys.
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
                              // A leading blank is accepted, while a trailing one is refused
                              // (LagTrailingBlank). The kept text holds the blank, for messages.
                              o.lag = {24, " 24"};
                          })},
        ParseCase{"LagDollarHex",
                  {"analyse", "--lag", "$A", "a.txt"},
                  changed(kOneFile,
                          [](auto& o) {
                              // A $ prefix reads hexadecimal, so $A is 10.
                              o.lag = {10, "$A"};
                          })},
        ParseCase{"LagZeroXHex",
                  {"analyse", "--lag", "0x1F", "a.txt"},
                  changed(kOneFile,
                          [](auto& o) {
                              // 0x1F is 1 × 16 + 15 = 31.
                              o.lag = {31, "0x1F"};
                          })},
        ParseCase{"LagOne",
                  {"analyse", "--lag", "1", "a.txt"},
                  changed(kOneFile,
                          [](auto& o) {
                              // The smallest lag allowed; 0 is refused with "--lag must be 1 or
                              // more".
                              o.lag = {1, "1"};
                          })},
        ParseCase{"DirectionForwards", {"analyse", "--direction", "forwards", "a.txt"}, kOneFile},
        ParseCase{"DirectionBackwards",
                  {"analyse", "--direction", "backwards", "a.txt"},
                  changed(kOneFile, [](auto& o) { o.direction = Direction::Backwards; })},
        ParseCase{"DirectionBoth",
                  {"analyse", "--direction", "both", "a.txt"},
                  changed(kOneFile, [](auto& o) { o.direction = Direction::Both; })},
        ParseCase{"PaletteGreenRed", {"analyse", "--palette", "green-red", "a.txt"}, kOneFile},
        ParseCase{"PaletteBlueOrange",
                  {"analyse", "--palette", "blue-orange", "a.txt"},
                  changed(kOneFile, [](auto& o) { o.palette = ColourScale::BlueOrange; })},
        ParseCase{"PaletteGreys",
                  {"analyse", "a.txt", "--palette", "greys"},
                  changed(kOneFile, [](auto& o) { o.palette = ColourScale::Greys; })},
        ParseCase{"OutputTsv",
                  {"analyse", "--output", "tsv", "a.txt"},
                  changed(kOneFile, [](auto& o) { o.output = OutputKind::Tsv; })},
        ParseCase{"OutputSummary", {"analyse", "--output", "summary", "a.txt"}, kOneFile},
        ParseCase{"OutputCsv",
                  {"analyse", "--output", "csv", "a.txt"},
                  changed(kOneFile, [](auto& o) { o.output = OutputKind::Csv; })},
        // GNU style: a long option's value may follow "=", and may hold "=".
        ParseCase{"ValuesAfterEquals",
                  {"analyse", "--lag=5", "--format=lines", "--output=csv", "--direction=both",
                   "--palette=greys", "a.txt"},
                  changed(kOneFile,
                          [](auto& o) {
                              // Five long options, each written with "=", give the same as with
                              // the value as the next argument.
                              o.lag = {5, "5"};
                              o.format = InputFormat::Lines;
                              o.output = OutputKind::Csv;
                              o.direction = Direction::Both;
                              o.palette = ColourScale::Greys;
                          })},
        ParseCase{"LagHexAfterEquals",
                  {"analyse", "--lag=0x1F", "a.txt"},
                  changed(kOneFile,
                          [](auto& o) {
                              // Hex after "=" reads as it does in a separate argument, and the
                              // text kept is the part after "=".
                              o.lag = {31, "0x1F"};
                          })},
        ParseCase{"OutputFileNameWithEquals",
                  {"analyse", "a.txt", "-o", "x=y.tsv"},
                  changed(kOneFile, [](auto& o) { o.outputPath = "x=y.tsv"; })},
        ParseCase{"OutputFile",
                  {"analyse", "a.txt", "-o", "out.tsv"},
                  changed(kOneFile, [](auto& o) { o.outputPath = "out.tsv"; })},
        ParseCase{"FilesInOrderAmongOptions",
                  {"analyse", "c.txt", "--lag", "3", "a.txt", "--output", "tsv", "b.txt"},
                  changed(withFiles({"c.txt", "a.txt", "b.txt"}),
                          [](auto& o) {
                              // Files keep their command-line order c, a, b. --lag and --output
                              // each take one value, so the argument after that value is a file
                              // again.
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
    // Becomes the test's name through the lambda at the end of the growth suite.
    const char* name;
    std::vector<std::string_view> args;
    // The GrowthOptions the parser must give.
    GrowthOptions expected;
};

// A default GrowthOptions with only the files set.
GrowthOptions growthOf(std::vector<std::string> files)
{
    GrowthOptions options;
    options.files = std::move(files);
    return options;
}

// Prints only the case name when a case fails.
void PrintTo(const GrowthCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParseGrowth : public testing::TestWithParam<GrowthCase>
{
};

// The same checks as ParseAnalyse, made on line.growth, then a check that analyse kept its
// defaults.
TEST_P(ParseGrowth, GivesOptions)
{
    const GrowthCase& c = GetParam();
    const CommandLine line = ParseCommandLine(c.args);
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

// The default growth options for one file. OutputTsv equals it, so tsv is growth's default output.
const GrowthOptions kGrowthOfOneFile = growthOf({"a.txt"});

// --points takes plain decimal digits, and leading zeros are allowed. Values past 4294967295, the
// largest 32-bit unsigned value, are not errors but clamp to it, even at 30 digits, so the parser
// must not overflow on a long digit string. Compare --window, which refuses 4294967296.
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
                               // Files c, a, b keep their order among --points 7 and --output csv.
                               o.points = 7;
                               o.output = TableKind::Csv;
                           })},
        GrowthCase{"PointsAfterEquals",
                   {"growth", "--points=5", "a.txt"},
                   changed(kGrowthOfOneFile, [](auto& o) { o.points = 5; })},
        GrowthCase{"LastRepeatWins",
                   {"growth", "--points", "3", "--points", "9", "a.txt"},
                   changed(kGrowthOfOneFile, [](auto& o) { o.points = 9; })},
        GrowthCase{"DoubleDashEndsOptions",
                   {"growth", "--", "-odd.txt", "--points"},
                   growthOf({"-odd.txt", "--points"})}),
    [](const auto& info) { return std::string(info.param.name); });

// Arguments of the indices command and the options they must give.
struct IndicesCase
{
    // Becomes the test's name.
    const char* name;
    std::vector<std::string_view> args;
    // The IndicesOptions the parser must give, compared field by field in GivesOptions.
    IndicesOptions expected;
};

// A default IndicesOptions with only the paths set; a path may be a file or a folder.
IndicesOptions indicesOf(std::vector<std::string> paths)
{
    IndicesOptions options;
    options.paths = std::move(paths);
    return options;
}

// Prints only the case name when a case fails.
void PrintTo(const IndicesCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParseIndices : public testing::TestWithParam<IndicesCase>
{
};

// Compares each field of IndicesOptions that the cases set, then the other commands' structs.
TEST_P(ParseIndices, GivesOptions)
{
    const IndicesCase& c = GetParam();
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_FALSE(line.showHelp);
    EXPECT_EQ(line.command, Command::Indices);
    const IndicesOptions& got = line.indices;
    EXPECT_EQ(got.paths, c.expected.paths);
    EXPECT_EQ(got.recursive, c.expected.recursive);
    EXPECT_EQ(got.format, c.expected.format);
    // The engine's parameters are compared whole: window, segment, threshold and draws at once.
    EXPECT_EQ(got.parameters, c.expected.parameters);
    EXPECT_EQ(got.output, c.expected.output);
    EXPECT_EQ(got.outputPath, c.expected.outputPath);
    EXPECT_EQ(got.jobs, c.expected.jobs);
    // shard holds K and N as read, e.g. {2, 16} for "02/16".
    EXPECT_EQ(got.shard, c.expected.shard);
    // The other commands' options stay untouched.
    EXPECT_TRUE(line.analyse.files.empty());
    EXPECT_TRUE(line.growth.files.empty());
    EXPECT_EQ(line.growth.format, InputFormat::StandardText);
    EXPECT_EQ(line.growth.outputPath, "");
}

// The default indices options for one folder.
const IndicesOptions kIndicesOfOneFolder = indicesOf({"corpus"});

// DefaultParametersOfTheEngine shows the defaults are window 50, segment 50, threshold 0.72 and
// draws 42. Thresholds are compared exactly as doubles: "7.5e-1" must give 0.75, and "1e-300" is
// above 0 and kept, while "1e-400" underflows to 0 and is refused. Integers take leading zeros, so
// "007" gives 7, and they go up to 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseIndices,
    testing::Values(
        IndicesCase{"Defaults", {"indices", "corpus"}, kIndicesOfOneFolder},
        IndicesCase{"DefaultParametersOfTheEngine",
                    {"indices", "--window", "50", "--segment", "50", "--threshold", "0.72",
                     "--draws", "42", "corpus"},
                    kIndicesOfOneFolder},
        IndicesCase{"Recursive",
                    {"indices", "--recursive", "corpus"},
                    changed(kIndicesOfOneFolder, [](auto& o) { o.recursive = true; })},
        IndicesCase{
            "FormatUnicode",
            {"indices", "--format", "unicode", "corpus"},
            changed(kIndicesOfOneFolder, [](auto& o) { o.format = InputFormat::UnicodeWords; })},
        IndicesCase{"Window",
                    {"indices", "--window", "100", "corpus"},
                    changed(kIndicesOfOneFolder, [](auto& o) { o.parameters.window = 100; })},
        IndicesCase{"SegmentOne",
                    {"indices", "--segment", "1", "corpus"},
                    changed(kIndicesOfOneFolder, [](auto& o) { o.parameters.segment = 1; })},
        IndicesCase{
            "DrawsLargest32Bit",
            {"indices", "--draws", "4294967295", "corpus"},
            changed(kIndicesOfOneFolder, [](auto& o) { o.parameters.draws = 4294967295u; })},
        IndicesCase{"WindowLeadingZeros",
                    {"indices", "--window", "007", "corpus"},
                    changed(kIndicesOfOneFolder, [](auto& o) { o.parameters.window = 7; })},
        IndicesCase{"ThresholdDecimal",
                    {"indices", "--threshold", "0.5", "corpus"},
                    changed(kIndicesOfOneFolder, [](auto& o) { o.parameters.threshold = 0.5; })},
        IndicesCase{"ThresholdExponent",
                    {"indices", "--threshold", "7.5e-1", "corpus"},
                    changed(kIndicesOfOneFolder, [](auto& o) { o.parameters.threshold = 0.75; })},
        IndicesCase{
            "ThresholdJustBelowOne",
            {"indices", "--threshold", "0.9999999", "corpus"},
            changed(kIndicesOfOneFolder, [](auto& o) { o.parameters.threshold = 0.9999999; })},
        IndicesCase{"ThresholdTiny",
                    {"indices", "--threshold", "1e-300", "corpus"},
                    changed(kIndicesOfOneFolder, [](auto& o) { o.parameters.threshold = 1e-300; })},
        IndicesCase{"OutputCsv",
                    {"indices", "--output", "csv", "corpus"},
                    changed(kIndicesOfOneFolder, [](auto& o) { o.output = IndexTableKind::Csv; })},
        IndicesCase{"OutputJson",
                    {"indices", "--output", "json", "corpus"},
                    changed(kIndicesOfOneFolder, [](auto& o) { o.output = IndexTableKind::Json; })},
        IndicesCase{"OutputFile",
                    {"indices", "corpus", "-o", "indices.tsv"},
                    changed(kIndicesOfOneFolder, [](auto& o) { o.outputPath = "indices.tsv"; })},
        IndicesCase{"Jobs",
                    {"indices", "--jobs", "4", "corpus"},
                    changed(kIndicesOfOneFolder, [](auto& o) { o.jobs = 4; })},
        IndicesCase{"ShardFirstOfThree",
                    {"indices", "--shard", "1/3", "corpus"},
                    changed(kIndicesOfOneFolder,
                            [](auto& o) {
                                // The first of three shards; K counts from 1.
                                o.shard = {1, 3};
                            })},
        IndicesCase{"ShardLastOfThree",
                    {"indices", "--shard", "3/3", "corpus"},
                    changed(kIndicesOfOneFolder,
                            [](auto& o) {
                                // K may equal N.
                                o.shard = {3, 3};
                            })},
        IndicesCase{"ShardPadded",
                    {"indices", "--shard", "02/16", "corpus"},
                    changed(kIndicesOfOneFolder,
                            [](auto& o) {
                                // Leading zeros are read as decimal, so 02 is 2.
                                o.shard = {2, 16};
                            })},
        IndicesCase{"PathsInOrderAmongOptions",
                    {"indices", "b", "--jobs", "2", "a.txt", "--recursive", "c"},
                    changed(indicesOf({"b", "a.txt", "c"}),
                            [](auto& o) {
                                // Paths keep the order given, b, a.txt, c. The indices run sorts
                                // the files it finds; the parser does not.
                                o.jobs = 2;
                                o.recursive = true;
                            })},
        IndicesCase{"ValuesAfterEquals",
                    {"indices", "--jobs=3", "--shard=2/5", "--threshold=0.5", "corpus"},
                    changed(kIndicesOfOneFolder,
                            [](auto& o) {
                                // --jobs, --shard and --threshold with "=" give the same values as
                                // with a separate argument.
                                o.jobs = 3;
                                o.shard = {2, 5};
                                o.parameters.threshold = 0.5;
                            })},
        IndicesCase{"DoubleDashEndsOptions",
                    {"indices", "--", "-odd.txt", "--shard"},
                    indicesOf({"-odd.txt", "--shard"})}),
    [](const auto& info) { return std::string(info.param.name); });

// Help before a command is the overview; after one, the command's own.
TEST(ParseCommandLine, HelpWherever)
{
    // Each case gives the arguments and the command the help is for, with nullopt meaning the
    // overview.
    const struct
    {
        std::vector<std::string_view> args;
        std::optional<Command> command;
    } cases[] = {{{"--help"}, std::nullopt},
                 {{"-h", "analyse"}, std::nullopt},
                 {{"analyse", "--help"}, Command::Analyse},
                 {{"analyse", "a.txt", "-h"}, Command::Analyse},
                 {{"growth", "--help"}, Command::Growth},
                 {{"growth", "a.txt", "-h", "--bogus"}, Command::Growth},
                 {{"indices", "--help"}, Command::Indices},
                 {{"indices", "a", "-h"}, Command::Indices}};
    // -h before the command gives the overview even when a command follows; after the command, it
    // gives that command's help. In "growth a.txt -h --bogus", the unknown --bogus after -h raises
    // no error.
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        // The last argument labels a failing case.
        EXPECT_TRUE(line.showHelp) << c.args.back();
        EXPECT_EQ(line.command, c.command) << c.args.back();
    }
}

// Arguments and the one-line message they must be refused with.
struct ErrorCase
{
    // Becomes the test's name.
    const char* name;
    std::vector<std::string_view> args;
    // The full what() text, compared exactly; these messages carry no "quorvel-cli:" prefix.
    std::string message;
};

// Prints the expected message rather than the name, for a failing case.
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
    // A parse that returns counts as a failure. An exception other than UsageError escapes the
    // try, and gtest reports it as an error of this test.
    try {
        ParseCommandLine(c.args);
        ADD_FAILURE() << "accepted";
    } catch (const UsageError& e) {
        // Compared whole, so a change of wording in the parser must be made here too.
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

// The refusals cover: a missing, unknown or miscased command, or an option before it; another
// command's option, named as such; a flag or --help given "=value"; "-o=..." as unknown, since
// short options take no "="; unknown or missing values. --lag refuses a trailing blank, any minus,
// and values past 2147483647, while hex reading below 1, like 0xFFFFFFFF as -1, is named.
// --threshold must be a whole number text strictly between 0 and 1, and --shard needs 1 <= K <= N
// without blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseErrors,
    testing::Values(
        ErrorCase{"NoArguments",
                  {},
                  "missing command: try 'quorvel-cli analyse FILE...', 'quorvel-cli growth "
                  "FILE...', 'quorvel-cli indices PATH...' or --help"},
        ErrorCase{"UnknownCommand",
                  {"analyze", "a.txt"},
                  "unknown command 'analyze': the command is 'analyse', 'growth' or 'indices'"},
        ErrorCase{"CommandIsCaseSensitive",
                  {"Growth", "a.txt"},
                  "unknown command 'Growth': the command is 'analyse', 'growth' or 'indices'"},
        ErrorCase{"OptionBeforeCommand",
                  {"--lag", "5", "a.txt"},
                  "missing command before '--lag': the command is 'analyse', 'growth' or "
                  "'indices'"},
        ErrorCase{"GrowthOptionBeforeCommand",
                  {"--points", "5", "growth", "a.txt"},
                  "missing command before '--points': the command is 'analyse', 'growth' or "
                  "'indices'"},
        ErrorCase{"NoFile", {"analyse"}, "missing FILE: name at least one text file to analyse"},
        ErrorCase{"OnlyOptions",
                  {"analyse", "--output", "tsv"},
                  "missing FILE: name at least one text file to analyse"},
        ErrorCase{"UnknownOption", {"analyse", "--bogus", "a.txt"}, "unknown option '--bogus'"},
        ErrorCase{"UnknownOptionWithValue",
                  {"analyse", "--bogus=5", "a.txt"},
                  "unknown option '--bogus'"},
        ErrorCase{"FlagWithValue",
                  {"indices", "--recursive=yes", "corpus"},
                  "option '--recursive' takes no value"},
        ErrorCase{
            "HelpWithValue", {"analyse", "a.txt", "--help=all"}, "option '--help' takes no value"},
        ErrorCase{"OtherCommandsOptionWithValue",
                  {"growth", "--lag=5", "a.txt"},
                  "option '--lag' does not apply to 'growth'"},
        // A short option takes no "=": -o=out.tsv is no option.
        ErrorCase{"ShortOptionWithEquals",
                  {"analyse", "a.txt", "-o=out.tsv"},
                  "unknown option '-o=out.tsv'"},
        ErrorCase{"EmptyOutputAfterEquals",
                  {"analyse", "a.txt", "--output="},
                  "unknown output '' (expected summary, tsv or csv)"},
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
        ErrorCase{"UnknownPalette",
                  {"analyse", "--palette", "red-green", "a.txt"},
                  "unknown palette 'red-green' (expected green-red, blue-orange or greys)"},
        ErrorCase{"PaletteWithoutValue",
                  {"analyse", "a.txt", "--palette"},
                  "option '--palette' needs a value"},
        ErrorCase{"PaletteForGrowth",
                  {"growth", "a.txt", "--palette", "greys"},
                  "option '--palette' does not apply to 'growth'"},
        ErrorCase{"UnknownOutput",
                  {"analyse", "--output", "json", "a.txt"},
                  "unknown output 'json' (expected summary, tsv or csv)"},
        ErrorCase{"LagWithoutValue", {"analyse", "a.txt", "--lag"}, "option '--lag' needs a value"},
        ErrorCase{"FormatWithoutValue",
                  {"analyse", "a.txt", "--format"},
                  "option '--format' needs a value"},
        ErrorCase{
            "OutputFileWithoutValue", {"analyse", "a.txt", "-o"}, "option '-o' needs a value"},
        // A lag that is not an integer, quoted once.
        ErrorCase{"LagNotANumber",
                  {"analyse", "--lag", "abc", "a.txt"},
                  "'abc' is not a valid integer value for --lag"},
        ErrorCase{"LagTrailingBlank",
                  {"analyse", "--lag", "24 ", "a.txt"},
                  "'24 ' is not a valid integer value for --lag"},
        ErrorCase{"LagEmpty",
                  {"analyse", "--lag", "", "a.txt"},
                  "'' is not a valid integer value for --lag"},
        ErrorCase{"LagEmptyAfterEquals",
                  {"analyse", "--lag=", "a.txt"},
                  "'' is not a valid integer value for --lag"},
        ErrorCase{"LagTooLarge",
                  {"analyse", "--lag", "2147483648", "a.txt"},
                  "'2147483648' is not a valid integer value for --lag"},
        ErrorCase{"LagNonAscii",
                  {"analyse", "--lag", "\xC3\xA9", "a.txt"},
                  "'\xC3\xA9' is not a valid integer value for --lag"},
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
        // A minus is refused whatever follows: in 32 bits -0xFFFFFFFF reads as 1.
        ErrorCase{"LagMinusHexReadAsOne",
                  {"analyse", "--lag", "-0xFFFFFFFF", "a.txt"},
                  "--lag must be 1 or more, not '-0xFFFFFFFF'"},
        ErrorCase{"LagMinusDollarHex",
                  {"analyse", "--lag=-$FFFFFFFE", "a.txt"},
                  "--lag must be 1 or more, not '-$FFFFFFFE'"},
        ErrorCase{"LagBlankThenMinus",
                  {"analyse", "--lag", "  -x1", "a.txt"},
                  "--lag must be 1 or more, not '  -x1'"},
        ErrorCase{"LagMinusZero",
                  {"analyse", "--lag", "-0", "a.txt"},
                  "--lag must be 1 or more, not '-0'"},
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
        ErrorCase{"PointsEmptyAfterEquals",
                  {"growth", "--points=", "a.txt"},
                  "--points must be an integer, 1 or more, not ''"},
        // The indices command: its own options only, each value in its range.
        ErrorCase{"IndicesNoPath",
                  {"indices", "--recursive"},
                  "missing PATH: name at least one text file or folder to analyse"},
        ErrorCase{"LagForIndices",
                  {"indices", "--lag", "5", "corpus"},
                  "option '--lag' does not apply to 'indices'"},
        ErrorCase{"PointsForIndices",
                  {"indices", "--points", "5", "corpus"},
                  "option '--points' does not apply to 'indices'"},
        ErrorCase{"WindowForGrowth",
                  {"growth", "--window", "5", "a.txt"},
                  "option '--window' does not apply to 'growth'"},
        ErrorCase{"RecursiveForAnalyse",
                  {"analyse", "--recursive", "a.txt"},
                  "option '--recursive' does not apply to 'analyse'"},
        ErrorCase{"ShardForGrowth",
                  {"growth", "--shard", "1/2", "a.txt"},
                  "option '--shard' does not apply to 'growth'"},
        ErrorCase{"IndicesOutputSummary",
                  {"indices", "--output", "summary", "corpus"},
                  "unknown output 'summary' (expected tsv, csv or json)"},
        ErrorCase{"JsonForGrowth",
                  {"growth", "--output", "json", "a.txt"},
                  "unknown output 'json' (expected tsv or csv)"},
        ErrorCase{"IndicesUnknownFormat",
                  {"indices", "--format", "words", "corpus"},
                  "unknown format 'words' (expected standard, arabic, lines, spaces, tabs or "
                  "unicode)"},
        ErrorCase{"IndicesOutputFileEmpty",
                  {"indices", "corpus", "-o", ""},
                  "option '-o' needs a file name, not ''"},
        ErrorCase{"WindowZero",
                  {"indices", "--window", "0", "corpus"},
                  "--window must be an integer from 1 to 4294967295, not '0'"},
        ErrorCase{"WindowNegative",
                  {"indices", "--window", "-50", "corpus"},
                  "--window must be an integer from 1 to 4294967295, not '-50'"},
        ErrorCase{"WindowBeyond32Bits",
                  {"indices", "--window", "4294967296", "corpus"},
                  "--window must be an integer from 1 to 4294967295, not '4294967296'"},
        ErrorCase{"SegmentFraction",
                  {"indices", "--segment", "2.5", "corpus"},
                  "--segment must be an integer from 1 to 4294967295, not '2.5'"},
        ErrorCase{"SegmentEmpty",
                  {"indices", "--segment", "", "corpus"},
                  "--segment must be an integer from 1 to 4294967295, not ''"},
        ErrorCase{"DrawsWithSign",
                  {"indices", "--draws", "+42", "corpus"},
                  "--draws must be an integer from 1 to 4294967295, not '+42'"},
        ErrorCase{"DrawsHex",
                  {"indices", "--draws", "0x2A", "corpus"},
                  "--draws must be an integer from 1 to 4294967295, not '0x2A'"},
        ErrorCase{"JobsZero",
                  {"indices", "--jobs", "0", "corpus"},
                  "--jobs must be an integer from 1 to 4294967295, not '0'"},
        ErrorCase{"JobsWord",
                  {"indices", "--jobs", "all", "corpus"},
                  "--jobs must be an integer from 1 to 4294967295, not 'all'"},
        ErrorCase{"ThresholdZero",
                  {"indices", "--threshold", "0", "corpus"},
                  "--threshold must be a number above 0 and below 1, not '0'"},
        ErrorCase{"ThresholdOne",
                  {"indices", "--threshold", "1", "corpus"},
                  "--threshold must be a number above 0 and below 1, not '1'"},
        ErrorCase{"ThresholdNegative",
                  {"indices", "--threshold", "-0.5", "corpus"},
                  "--threshold must be a number above 0 and below 1, not '-0.5'"},
        ErrorCase{"ThresholdAboveOne",
                  {"indices", "--threshold", "1.5", "corpus"},
                  "--threshold must be a number above 0 and below 1, not '1.5'"},
        ErrorCase{"ThresholdDecimalComma",
                  {"indices", "--threshold", "0,72", "corpus"},
                  "--threshold must be a number above 0 and below 1, not '0,72'"},
        ErrorCase{"ThresholdTrailingText",
                  {"indices", "--threshold", "0.72x", "corpus"},
                  "--threshold must be a number above 0 and below 1, not '0.72x'"},
        ErrorCase{"ThresholdLeadingBlank",
                  {"indices", "--threshold", " 0.72", "corpus"},
                  "--threshold must be a number above 0 and below 1, not ' 0.72'"},
        ErrorCase{"ThresholdNotANumber",
                  {"indices", "--threshold", "nan", "corpus"},
                  "--threshold must be a number above 0 and below 1, not 'nan'"},
        ErrorCase{"ThresholdUnderflows",
                  {"indices", "--threshold", "1e-400", "corpus"},
                  "--threshold must be a number above 0 and below 1, not '1e-400'"},
        ErrorCase{"ThresholdEmpty",
                  {"indices", "--threshold", "", "corpus"},
                  "--threshold must be a number above 0 and below 1, not ''"},
        ErrorCase{"ShardKAboveN",
                  {"indices", "--shard", "3/2", "corpus"},
                  "--shard must be K/N, integers with 1 <= K <= N <= 4294967295, not '3/2'"},
        ErrorCase{"ShardKZero",
                  {"indices", "--shard", "0/2", "corpus"},
                  "--shard must be K/N, integers with 1 <= K <= N <= 4294967295, not '0/2'"},
        ErrorCase{"ShardNZero",
                  {"indices", "--shard", "0/0", "corpus"},
                  "--shard must be K/N, integers with 1 <= K <= N <= 4294967295, not '0/0'"},
        ErrorCase{"ShardWithoutSlash",
                  {"indices", "--shard", "2", "corpus"},
                  "--shard must be K/N, integers with 1 <= K <= N <= 4294967295, not '2'"},
        ErrorCase{"ShardWithoutN",
                  {"indices", "--shard", "1/", "corpus"},
                  "--shard must be K/N, integers with 1 <= K <= N <= 4294967295, not '1/'"},
        ErrorCase{"ShardTwoSlashes",
                  {"indices", "--shard", "1/2/3", "corpus"},
                  "--shard must be K/N, integers with 1 <= K <= N <= 4294967295, not '1/2/3'"},
        ErrorCase{"ShardNBeyond32Bits",
                  {"indices", "--shard", "1/4294967296", "corpus"},
                  "--shard must be K/N, integers with 1 <= K <= N <= 4294967295, not "
                  "'1/4294967296'"},
        ErrorCase{"ShardBlanks",
                  {"indices", "--shard", "1 / 2", "corpus"},
                  "--shard must be K/N, integers with 1 <= K <= N <= 4294967295, not '1 / 2'"},
        ErrorCase{"ShardWithoutValue",
                  {"indices", "corpus", "--shard"},
                  "option '--shard' needs a value"},
        ErrorCase{"ThresholdWithoutValue",
                  {"indices", "corpus", "--threshold"},
                  "option '--threshold' needs a value"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorvel::cli
