// Runs `quorvel-cli growth` and checks its tables against the engine and a
// quadruple-precision reference for the standard deviation.

#include "analysis/analysis.h"
#include "analysis/growth_table.h"
#include "analysis/tests/spread_reference.h"
#include "cli/tests/tool_run.h"
#include "cli/tests/tsv_table.h"
#include "output/growth_table_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::cli {
namespace {

namespace fs = std::filesystem;
using testing::contentOf;
using testing::parseTable;
using testing::PrintedTable;
using testing::readDouble;
using testing::RunResult;

class QuorvelCliGrowth : public testing::ToolTest
{
};

constexpr std::string_view kTsvHeader = "s\tobserved\tobserved_backward\texpected\tsd\n";
constexpr std::string_view kCsvHeader = "s,observed,observed_backward,expected,sd\n";

// The engine's model of a plain ASCII text as the tool reads it from a file.
void modelOfAscii(Analysis& analysis, std::string_view bytes,
                  InputFormat format = InputFormat::StandardText)
{
    analysis.segment(testing::textOfAsciiFile(bytes), format);
    analysis.countTypes();
    analysis.computeModel();
}

// s_j = ceil(j N / K) for j = 1..K, each once; every s from 1 to N when K >= N.
std::vector<uint32_t> evenlySpreadSizes(uint64_t n, uint64_t points)
{
    std::vector<uint32_t> sizes;
    for (uint64_t j = 1; j <= std::min(n, points); ++j)
        sizes.push_back(static_cast<uint32_t>(points >= n ? j : (j * n + points - 1) / points));
    return sizes;
}

// Checks the printed rows against the engine: the sizes, the type counts of
// its token records and, bit for bit, its expected type counts; the sd within
// a relative 1e-10 of the quadruple-precision reference, at every row for
// which `checkSd` holds.
template <class CheckSd>
void expectRowsOfTheEngine(const PrintedTable& table, const Analysis& analysis,
                           const std::vector<uint32_t>& sizes, CheckSd checkSd)
{
    ASSERT_EQ(table.rows.size(), sizes.size());
    const auto n = static_cast<uint32_t>(analysis.tokens().size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::vector<std::string>& row = table.rows[i];
        const uint32_t s = sizes[i];
        SCOPED_TRACE("s=" + std::to_string(s));
        ASSERT_EQ(row.size(), 5u);
        EXPECT_EQ(row[0], std::to_string(s));
        EXPECT_EQ(row[1], std::to_string(analysis.tokens().record(s - 1).typesSoFar));
        EXPECT_EQ(row[2], std::to_string(analysis.tokens().record(n - s).typesFromEnd));
        EXPECT_EQ(std::bit_cast<uint64_t>(readDouble(row[3])),
                  std::bit_cast<uint64_t>(analysis.expected()[s - 1]))
            << row[3] << " for " << analysis.expected()[s - 1];
        if (!checkSd(i))
            continue;
        const double sd = readDouble(row[4]);
        const long double reference =
            quorvel::testing::quadrupleSd(analysis.spectrum().classes, n, s);
        if (reference == 0)
            EXPECT_EQ(row[4], "0");
        else
            EXPECT_LE(std::fabs(sd - reference) / reference, 1e-10L)
                << row[4] << " for " << static_cast<double>(reference);
    }
}

const auto kEveryRow = [](std::size_t) { return true; };

TEST_F(QuorvelCliGrowth, GenesisRowsAreTheEngines)
{
    const std::string file = QUORVEL_DATA_DIR "/genesis-kjv.txt";
    Analysis analysis;
    modelOfAscii(analysis, contentOf(file));
    const auto n = static_cast<uint32_t>(analysis.tokens().size());
    ASSERT_GT(n, 30000u);

    const RunResult r = run({"growth", file, "--points", "50"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    const PrintedTable table = parseTable(r.out, '\t');
    EXPECT_EQ(table.start, kTsvHeader);
    const std::vector<uint32_t> sizes = evenlySpreadSizes(n, 50);
    ASSERT_EQ(sizes.size(), 50u);
    EXPECT_EQ(sizes.back(), n);
    expectRowsOfTheEngine(table, analysis, sizes, kEveryRow);

    // The window saves its table with the same writer: for one file, the
    // tool prints exactly what that writer makes of the engine's rows.
    const std::vector<GrowthRow> rows = GrowthTable(analysis, 50, 1);
    std::string tsv, csv;
    output::appendGrowthTable(tsv, rows, TableKind::Tsv);
    output::appendGrowthTable(csv, rows, TableKind::Csv);
    EXPECT_EQ(r.out, tsv);
    const RunResult asCsv = run({"growth", "--output", "csv", "--points", "50", file});
    EXPECT_EQ(asCsv.exitCode, 0);
    EXPECT_EQ(asCsv.out, csv);
    EXPECT_TRUE(asCsv.out.starts_with(kCsvHeader)) << asCsv.out.substr(0, 100);
}

// A small text counted by hand: b a b c a d. E(s) = V - sum over types of
// C(N - f, s) / C(N, s), with N = 6, V = 4 and frequencies 2, 2, 1, 1.
TEST_F(QuorvelCliGrowth, HandCountedTextAtEachNumberOfPoints)
{
    const std::string file = write("six.txt", "b a b c a d");
    const uint32_t observed[] = {1, 2, 2, 3, 3, 4};
    const uint32_t observedBackward[] = {1, 2, 3, 4, 4, 4};
    const long double expected[] = {1, 28.0L / 15, 13.0L / 5, 16.0L / 5, 11.0L / 3, 4};
    const std::vector<SpectrumClass> spectrum = {{1, 2, 0}, {2, 2, 0}};
    const struct
    {
        const char* points;
        std::vector<uint32_t> sizes;
    } cases[] = {
        {"1", {6}},
        {"4", {2, 3, 5, 6}},
        {"5", {2, 3, 4, 5, 6}},
        {"6", {1, 2, 3, 4, 5, 6}},
        {"7", {1, 2, 3, 4, 5, 6}},
        {"4294967295", {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("--points ") + c.points);
        const RunResult r = run({"growth", "--format", "spaces", "--points", c.points, file});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        const PrintedTable table = parseTable(r.out, '\t');
        EXPECT_EQ(table.start, kTsvHeader);
        ASSERT_EQ(table.rows.size(), c.sizes.size());
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            const uint32_t s = c.sizes[i];
            const std::vector<std::string>& row = table.rows[i];
            ASSERT_EQ(row.size(), 5u);
            EXPECT_EQ(row[0], std::to_string(s));
            EXPECT_EQ(row[1], std::to_string(observed[s - 1])) << s;
            EXPECT_EQ(row[2], std::to_string(observedBackward[s - 1])) << s;
            EXPECT_LE(std::fabs(readDouble(row[3]) - expected[s - 1]), 1e-14L) << s;
            const long double sd = quorvel::testing::quadrupleSd(spectrum, 6, s);
            EXPECT_LE(std::fabs(readDouble(row[4]) - sd), 1e-14L * (1 + sd)) << s;
        }
    }
}

// Texts at the edges: no tokens give the header alone; a text whose sample
// is always the same gives sd 0 at every size, printed as "0".
TEST_F(QuorvelCliGrowth, EdgeTexts)
{
    const struct
    {
        const char* name;
        std::string bytes;
        uint32_t tokens;
        bool distinctWords; // else one word throughout
    } cases[] = {
        {"empty", "", 0, true},
        {"only blanks", " \n\n\t \n", 0, true},
        {"one token", "word\n", 1, true},
        {"distinct words", "one two three four five six seven", 7, true},
        {"one word repeated", "again again\nagain again again", 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = run({"growth", write("edge.txt", c.bytes)});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        const PrintedTable table = parseTable(r.out, '\t');
        EXPECT_EQ(table.start, kTsvHeader);
        ASSERT_EQ(table.rows.size(), c.tokens);
        for (uint32_t s = 1; s <= c.tokens; ++s) {
            const std::vector<std::string>& row = table.rows[s - 1];
            ASSERT_EQ(row.size(), 5u);
            const std::string types = std::to_string(c.distinctWords ? s : 1);
            EXPECT_EQ(row[0], std::to_string(s));
            EXPECT_EQ(row[1], types);
            EXPECT_EQ(row[2], types);
            EXPECT_NEAR(readDouble(row[3]), c.distinctWords ? s : 1, 1e-13) << s;
            EXPECT_EQ(row[4], "0") << s;
        }
    }
}

// Several files: one table in long form, its first column the file of each
// row, the rows of each file as the file alone gives them, in the order
// given; a file without tokens gives no rows. One file alone has no file
// column.
TEST_F(QuorvelCliGrowth, SeveralFilesMakeOneTableWithAFileColumn)
{
    const std::vector<std::string> files = {write("b.txt", "b a b c a d"), write("empty.txt", ""),
                                            write("a,#.txt", "x y x\nz")};
    for (const char* output : {"tsv", "csv"}) {
        SCOPED_TRACE(output);
        const bool csv = output == std::string("csv");
        const char separator = csv ? ',' : '\t';
        std::vector<std::string> args = {"growth", "--output", output, "--points", "3"};
        std::string expected =
            "file" + std::string(1, separator) + std::string(csv ? kCsvHeader : kTsvHeader);
        for (const std::string& file : files) {
            const RunResult alone = run({"growth", "--output", output, "--points", "3", file});
            EXPECT_EQ(alone.exitCode, 0);
            const PrintedTable table = parseTable(alone.out, separator);
            EXPECT_EQ(table.start, csv ? kCsvHeader : kTsvHeader);
            // The folder's name holds no # nor quote; the last name a #, and
            // in csv a comma: quoted.
            const std::string field = file.find('#') == std::string::npos ? file : '"' + file + '"';
            for (const std::vector<std::string>& row : table.rows) {
                expected += field;
                for (const std::string& value : row)
                    expected += separator + value;
                expected += "\n";
            }
            args.push_back(file);
        }
        const RunResult r = run(args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, expected);
        EXPECT_EQ(parseTable(r.out, separator).rows.size(), 3u + 0u + 3u);
    }
}

// A batch goes past the files that fail, each named with its reason.
TEST_F(QuorvelCliGrowth, UnreadableFilesAreNamedAndTheOthersWritten)
{
    const std::string first = write("first.txt", "a b a c");
    const std::string missing = (dir_ / "missing.txt").string();
    const std::string last = write("last.txt", "c a b a c");
    const RunResult r = run({"growth", first, missing, "/dev/zero", last});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "quorvel-cli: Cannot open '" + missing +
                         "': No such file or directory\n"
                         "quorvel-cli: Cannot read '/dev/zero': it is a device, not a text file\n");
    const auto rowsOf = [&](const std::string& file) {
        const std::string alone = run({"growth", file}).out;
        std::string rows;
        for (const std::string& line : testing::splitString(alone, '\n'))
            if (!line.empty() && !line.starts_with("s\t"))
                rows += file + "\t" + line + "\n";
        return rows;
    };
    EXPECT_EQ(r.out, "file\t" + std::string(kTsvHeader) + rowsOf(first) + rowsOf(last));
}

// The -o file appears, or changes, only when every file succeeded; it is
// never one of the inputs.
TEST_F(QuorvelCliGrowth, OutputFileReplacedOnlyWhenComplete)
{
    const std::string file = write("t.txt", "a b a c");
    const std::string target = write("result.csv", "old content");
    const std::string missing = (dir_ / "missing.txt").string();

    const RunResult failed = run({"growth", "--output", "csv", file, missing, "-o", target});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err,
              "quorvel-cli: Cannot open '" + missing + "': No such file or directory\n");
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(contentOf(target), "old content");
    EXPECT_EQ(inputFolderNames(), (std::set<std::string>{"t.txt", "result.csv"}));

    const RunResult done = run({"growth", "--output", "csv", file, "-o", target});
    EXPECT_EQ(done.exitCode, 0);
    EXPECT_EQ(done.err, "");
    EXPECT_EQ(done.out, "");
    const std::string toStdout = run({"growth", "--output", "csv", file}).out;
    EXPECT_TRUE(toStdout.starts_with(kCsvHeader)) << toStdout;
    EXPECT_EQ(contentOf(target), toStdout);
    EXPECT_EQ(inputFolderNames(), (std::set<std::string>{"t.txt", "result.csv"}));

    const RunResult ontoInput = run({"growth", file, "-o", file});
    EXPECT_EQ(ontoInput.exitCode, 2);
    EXPECT_EQ(ontoInput.err, "quorvel-cli: -o '" + file + "' is the input file '" + file +
                                 "'; name another output file\n");
    EXPECT_EQ(contentOf(file), "a b a c");
    EXPECT_EQ(inputFolderNames(), (std::set<std::string>{"t.txt", "result.csv"}));
}

// The table of a text the engine analyses directly, for checking what the
// tool made of a file.
std::string tableOf(std::u16string_view text)
{
    Analysis analysis;
    analysis.segment(text, InputFormat::StandardText);
    analysis.countTypes();
    analysis.computeModel();
    std::string out;
    output::appendGrowthTable(out, GrowthTable(analysis, 1000, 1), TableKind::Tsv);
    return out;
}

// A guessed encoding and a cut-off RTF document are warned of as analyse
// warns of them, and the text read is the one tabled.
TEST_F(QuorvelCliGrowth, ReadingWarnings)
{
    const std::string latin = write("latin.txt", "caf\xE9 cr\xE8me caf\xE9");
    const RunResult fromLatin = run({"growth", latin});
    EXPECT_EQ(fromLatin.exitCode, 0);
    EXPECT_EQ(fromLatin.err, "quorvel-cli: warning: '" + latin +
                                 "' is not UTF-8 text; it was read as Windows-1252.\n");
    EXPECT_EQ(fromLatin.out, tableOf(u"caf\u00E9 cr\u00E8me caf\u00E9"));

    const std::string cut = write("cut.rtf", "{\\rtf1 a b {\\b a} c");
    const RunResult fromCut = run({"growth", cut});
    EXPECT_EQ(fromCut.exitCode, 0);
    EXPECT_EQ(fromCut.err, "quorvel-cli: warning: '" + cut +
                               "' ends before its RTF document does: the file may be cut off. "
                               "The text up to there was read.\n");
    EXPECT_EQ(fromCut.out, tableOf(u"a b a c"));
}

TEST_F(QuorvelCliGrowth, RefusedCommandLines)
{
    const std::string file = write("t.txt", "a b a c");
    const struct
    {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"growth", "--lag", "2", file}, "option '--lag' does not apply to 'growth'"},
        {{"growth", file, "--direction", "both"},
         "option '--direction' does not apply to 'growth'"},
        {{"analyse", "--points", "5", file}, "option '--points' does not apply to 'analyse'"},
        {{"growth", "--points", "0", file}, "--points must be an integer, 1 or more, not '0'"},
        {{"growth", "--output", "summary", file}, "unknown output 'summary' (expected tsv or csv)"},
        {{"growth"}, "missing FILE: name at least one text file to analyse"},
    };
    for (const auto& c : cases) {
        const RunResult r = run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.err;
        EXPECT_EQ(r.err, "quorvel-cli: " + c.err + "\n");
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(QuorvelCliGrowth, HelpDescribesTheOptionsAndColumns)
{
    const RunResult r = run({"growth", "--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    for (const char* line : {"Usage: quorvel-cli growth FILE... [options]\n", "\n  --points K ",
                             "\n  --output tsv|csv ", "\n  s ", "\n  observed ",
                             "\n  observed_backward ", "\n  expected ", "\n  sd "})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    EXPECT_EQ(r.out.find("--lag"), std::string::npos) << "an option of analyse";
}

// A long public-domain text from a Debian package: the New Testament of the
// King James Version (its copyright expired), as the bible-kjv package's
// `bible` prints it.
TEST_F(QuorvelCliGrowth, NewTestamentAgreesWithTheReference)
{
    const std::string bible = "/usr/bin/bible";
    if (!fs::exists(bible))
        GTEST_SKIP() << "no " << bible << " (Debian package bible-kjv)";
    const std::string file = (dir_ / "in" / "new-testament.txt").string();
    const std::string command =
        "env -u COLUMNS " + bible + " -l10000 Mat1:1-Rev22:21 > " + testing::shellQuoted(file);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string text = contentOf(file);
    ASSERT_GT(text.size(), 500000u) << command;

    Analysis analysis;
    modelOfAscii(analysis, text);
    const auto n = static_cast<uint32_t>(analysis.tokens().size());
    const RunResult r = run({"growth", file});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    const PrintedTable table = parseTable(r.out, '\t');
    EXPECT_EQ(table.start, kTsvHeader);
    const std::vector<uint32_t> sizes = evenlySpreadSizes(n, 1000);
    // The sd against the reference at the first and last sizes and every 97th.
    expectRowsOfTheEngine(table, analysis, sizes, [&](std::size_t i) {
        return i < 3 || i + 3 >= sizes.size() || i % 97 == 0;
    });
}

} // namespace
} // namespace quorvel::cli
