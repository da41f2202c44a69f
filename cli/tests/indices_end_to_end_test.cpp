// Runs `quorvel-cli indices` on small corpora made by each test and checks
// its tables against the engine's indices of the same texts.

#include "analysis/lexical_indices.h"
#include "analysis/segmentation.h"
#include "analysis/token_list.h"
#include "cli/tests/tool_run.h"
#include "cli/tests/tsv_table.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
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
using testing::shellQuoted;
using testing::splitString;

// The exact header line the tsv output must print after its settings lines: the file, the four
// counts, then sixteen index names. Later tests also split it, without its newline, into the key
// order every json row must have and into the column names the help must list. A column added to
// the tool therefore belongs here, in kCsvHeader, and in kIndexFields, all at the same place.
constexpr std::string_view kTsvHeader =
    "file\tN\tV\tV1\tV2\tTTR\tRTTR\tCTTR\tHerdan\tSummer\tDugast\tMaas\tYuleK\tYuleI\tSimpsonD\t"
    "HerdanVm\tMSTTR\tMATTR\tMTLD\tHDD\tEV_draws\n";
// The same 21 names joined by commas; only FileNamesInEachForm uses it, to build the whole csv
// output it expects.
constexpr std::string_view kCsvHeader =
    "file,N,V,V1,V2,TTR,RTTR,CTTR,Herdan,Summer,Dugast,Maas,YuleK,YuleI,SimpsonD,HerdanVm,MSTTR,"
    "MATTR,MTLD,HDD,EV_draws\n";

// The index columns after the four counts, and the engine's value of each.
using IndexField = std::optional<double> LexicalIndices::*;
// Entry i is checked against printed column 5 + i, so the order must follow kTsvHeader from TTR to
// EV_draws: 16 entries for columns 5 to 20.
constexpr IndexField kIndexFields[] = {
    &LexicalIndices::TTR,      &LexicalIndices::RTTR,     &LexicalIndices::CTTR,
    &LexicalIndices::Herdan,   &LexicalIndices::Summer,   &LexicalIndices::Dugast,
    &LexicalIndices::Maas,     &LexicalIndices::YuleK,    &LexicalIndices::YuleI,
    &LexicalIndices::SimpsonD, &LexicalIndices::HerdanVm, &LexicalIndices::MSTTR,
    &LexicalIndices::MATTR,    &LexicalIndices::MTLD,     &LexicalIndices::HDD,
    &LexicalIndices::EV_draws};
// Counting from 0, the columns file, N, V, V1, V2, TTR, RTTR and CTTR put Herdan at column 8.
constexpr std::size_t kHerdanColumn = 8;

// The lines a tsv or csv table starts with, for these settings.
std::string settingsLines(std::string_view format, std::string_view window,
                          std::string_view segment, std::string_view threshold,
                          std::string_view draws)
{
    // Built from the build's own version macro and IcuVersion(), so the expected lines follow the
    // build instead of naming a version. Each value is given as the very text the tool must print
    // for it, in this fixed order of settings.
    std::string lines = "# program=quorvel-cli " QUORVEL_VERSION " (ICU " + IcuVersion() + ")\n";
    lines.append("# format=").append(format).append("\n# window=").append(window);
    lines.append("\n# segment=").append(segment).append("\n# threshold=").append(threshold);
    lines.append("\n# draws=").append(draws).append("\n");
    return lines;
}

// The lines for a run with no options: standard format, window 50, segment 50, threshold 0.72,
// draws 42. These are the same values that options_test's DefaultParametersOfTheEngine case shows
// to be the parser's defaults.
const std::string kDefaultSettings = settingsLines("standard", "50", "50", "0.72", "42");

// The first field of each row, in printed order. A row with no fields gives "", so the comparison
// fails instead of reading past the row's end.
std::vector<std::string> fileColumn(const PrintedTable& table)
{
    std::vector<std::string> files;
    for (const auto& row : table.rows)
        files.push_back(row.empty() ? "" : row[0]);
    return files;
}

// The engine's indices of a plain ASCII text as the tool reads it from a file.
LexicalIndices indicesOfAscii(std::string_view bytes, const IndexParameters& parameters,
                              InputFormat format = InputFormat::StandardText)
{
    // textOfAsciiFile gives the text the tool would read from these bytes, and segment splits it
    // into tokens by `format`. The default format is the tool's own default, so a caller that
    // passes no format must run the tool without --format.
    TokenList tokens;
    segment(tokens, testing::textOfAsciiFile(bytes), format);
    return ComputeLexicalIndices(tokens, parameters);
}

// A printed row against the engine: the counts exactly, each index bit for
// bit as strtod reads it, NA where the engine has no value.
void expectRowOfTheEngine(const std::vector<std::string>& row, const std::string& file,
                          const LexicalIndices& expected)
{
    // Each failure below names the file, since one test checks many rows.
    SCOPED_TRACE(file);
    // ASSERT leaves only this helper, not the calling test. It also keeps row[5 + i] within the 21
    // fields for i up to 15.
    ASSERT_EQ(row.size(), 21u);
    EXPECT_EQ(row[0], file);
    // Counts are compared as std::to_string text, so the tool must print them as plain decimal
    // integers, with no separator or decimal point.
    EXPECT_EQ(row[1], std::to_string(expected.N));
    EXPECT_EQ(row[2], std::to_string(expected.V));
    EXPECT_EQ(row[3], std::to_string(expected.V1));
    EXPECT_EQ(row[4], std::to_string(expected.V2));
    for (std::size_t i = 0; i < std::size(kIndexFields); ++i) {
        // Pointer-to-member access gives the engine's value for this column; it is empty when the
        // engine leaves the index undefined.
        const std::optional<double>& value = expected.*kIndexFields[i];
        const std::string& field = row[5 + i];
        SCOPED_TRACE("column " + std::to_string(5 + i));
        // Comparing bit patterns rather than using == means a printed value must read back to the
        // very same double. A last digit rounded away, or 0 printed for -0.0, fails here.
        if (!value)
            EXPECT_EQ(field, "NA");
        else
            EXPECT_EQ(std::bit_cast<uint64_t>(readDouble(field)), std::bit_cast<uint64_t>(*value))
                << field << " for " << *value;
    }
}

// Every test below runs the tool through this fixture. dir_, write and run come from ToolTest, and
// the inputs live under dir_/in.
class QuorvelCliIndices : public testing::ToolTest
{
protected:
    // Writes `bytes` to `relative` under the folder of inputs, making its
    // folders; returns `relative`.
    std::string put(const std::string& relative, const std::string& bytes) const
    {
        write(relative, bytes);
        return relative;
    }

    // Runs the tool inside the folder of inputs, so that paths are relative.
    RunResult runInside(const std::vector<std::string>& args) const
    {
        // run gets the prefix "cd <in> && ", quoted by shellQuoted so that a folder path with
        // blanks or quotes stays one word. The tool then prints paths as typed, such as
        // corpus/a.txt, and the expected file columns spell them that way.
        return run(args, "cd " + shellQuoted((dir_ / "in").string()) + " && ");
    }
};

// A text of `words` words over a vocabulary that grows with the text, so
// that windows, segments and draws are all defined.
std::string madeUpText(int words, int seed)
{
    // The text is fixed for a given seed, so the tool and indicesOfAscii read the same words.
    std::string text;
    for (int i = 0; i < words; ++i) {
        // The modulus grows by one every third word, so the vocabulary grows with the text. With
        // seed 3: i = 0 gives 3 % 5 = 3, the word wd3; i = 1 gives 10 % 5 = 0, wa0; i = 2 gives 17
        // % 5 = 2, wc2; i = 3 gives 24 % 6 = 0, wa0 again.
        const int word = (i * 7 + seed) % (5 + i / 3);
        text += 'w';
        // The letter repeats every 26 values, but the number after it keeps each word index a
        // distinct word.
        text += static_cast<char>('a' + word % 26);
        text += std::to_string(word);
        // Every twelfth word ends a line, so the text holds line breaks too. A text whose length
        // is not a multiple of 12 ends with a blank.
        text += i % 12 == 11 ? "\n" : " ";
    }
    return text;
}

TEST_F(QuorvelCliIndices, RowsAreTheEnginesIndices)
{
    // The size check stops the test when the data file gives less than a long text, rather than
    // letting a few words pass as the corpus.
    const std::string genesis = contentOf(QUORVEL_DATA_DIR "/genesis-kjv.txt");
    ASSERT_GT(genesis.size(), 100000u);
    // Texts whose expected indices come straight from their bytes; z/nested.txt is found only with
    // --recursive.
    const struct
    {
        std::string file;
        std::string text;
    } texts[] = {
        {"corpus/genesis.txt", genesis},
        {"corpus/made-up.txt", madeUpText(400, 3)},
        {"corpus/short.txt", "b a b c a d"},
        {"corpus/z/nested.txt", madeUpText(120, 5)},
    };
    for (const auto& t : texts)
        put(t.file, t.text);
    // The RTF file is kept out of `texts` because the tool indexes its text, not its bytes; its
    // expected text is given where its row is checked.
    put("corpus/story.Rtf", "{\\rtf1 a b {\\b a} c\\par a}");

    // Each case pairs the options given to the tool with the same parameters and format for the
    // engine, plus the settings lines the tool must print. Here {20, 30, 0.6, 10} goes with
    // --window 20, --segment 30, --threshold 0.6 and --draws 10.
    const struct
    {
        std::vector<std::string> options;
        IndexParameters parameters;
        InputFormat format;
        std::string settings;
    } cases[] = {
        {{}, {}, InputFormat::StandardText, kDefaultSettings},
        {{"--window", "20", "--segment", "30", "--threshold", "0.6", "--draws", "10", "--format",
          "spaces"},
         {20, 30, 0.6, 10},
         InputFormat::SpaceDelimited,
         settingsLines("spaces", "20", "30", "0.6", "10")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        // --recursive is needed to reach corpus/z/nested.txt.
        std::vector<std::string> args = {"indices", "--recursive", "corpus"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const RunResult r = runInside(args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        const PrintedTable table = parseTable(r.out, '\t');
        // table.start is all the text before the first row: the settings lines, then the header.
        EXPECT_EQ(table.start, c.settings + std::string(kTsvHeader));
        // Four plain texts and the RTF file.
        ASSERT_EQ(table.rows.size(), 5u);
        // In path order: genesis, made-up, short, story, z/nested.
        for (std::size_t i = 0; i < 3; ++i)
            expectRowOfTheEngine(table.rows[i], texts[i].file,
                                 indicesOfAscii(texts[i].text, c.parameters, c.format));
        // The RTF document's text, with its paragraph break.
        expectRowOfTheEngine(table.rows[3], "corpus/story.Rtf",
                             indicesOfAscii("a b a c\na", c.parameters, c.format));
        // Paths sort by bytes, so corpus/story.Rtf comes before corpus/z/nested.txt because s is
        // below z. The nested file is therefore the last row, though it is texts[3].
        expectRowOfTheEngine(table.rows[4], texts[3].file,
                             indicesOfAscii(texts[3].text, c.parameters, c.format));
        // The long texts have every index.
        for (const std::string& field : table.rows[0])
            EXPECT_NE(field, "NA");
    }
}

// A single word leaves the logarithmic indices undefined (ln 1 / ln 1), and
// an empty text every index; a text of no words is warned of.
TEST_F(QuorvelCliIndices, UndefinedIndicesAreNA)
{
    // Three ways to get few or no words: no bytes, one word, and bytes that hold no word.
    put("texts/empty.txt", "");
    put("texts/one.txt", "word\n");
    put("texts/punctuation.txt", "... !!! ???\n");
    const RunResult r = runInside({"indices", "texts"});
    EXPECT_EQ(r.exitCode, 0);
    // Only the punctuation file is warned of. stderr must hold exactly this one line, so a file of
    // no bytes gets no warning.
    EXPECT_EQ(r.err, "quorvel-cli: warning: no words were found in 'texts/punctuation.txt' with "
                     "--format standard; for Chinese, Japanese, Thai, Hindi and other scripts "
                     "use --format unicode\n");
    const PrintedTable table = parseTable(r.out, '\t');
    ASSERT_EQ(table.rows.size(), 3u);
    expectRowOfTheEngine(table.rows[0], "texts/empty.txt", indicesOfAscii("", {}));
    expectRowOfTheEngine(table.rows[1], "texts/one.txt", indicesOfAscii("word\n", {}));
    // No word is found in the punctuation, so its row must equal the empty text's row.
    expectRowOfTheEngine(table.rows[2], "texts/punctuation.txt", indicesOfAscii("", {}));
    // Also checked by name, so the test fails if the engine itself ever gives a one-word text a
    // Herdan value.
    EXPECT_EQ(table.rows[1][kHerdanColumn], "NA");
    for (const auto& row : {table.rows[0], table.rows[2]}) {
        // Rows 0 and 2 must show all four counts as 0 and every index as NA.
        EXPECT_EQ(std::vector<std::string>(row.begin() + 1, row.begin() + 5),
                  (std::vector<std::string>{"0", "0", "0", "0"}));
        for (std::size_t i = 5; i < row.size(); ++i)
            EXPECT_EQ(row[i], "NA") << i;
    }
    // The json form of the same folder. json[1] is one.txt, and its NA must become null, not a
    // string.
    const auto json =
        nlohmann::json::parse(runInside({"indices", "--output", "json", "texts"}).out);
    ASSERT_EQ(json.size(), 3u);
    EXPECT_TRUE(json[1]["Herdan"].is_null()) << json[1];
}

// Which files a folder gives, and their order over the whole run.
TEST_F(QuorvelCliIndices, FoldersGiveTheirTextFilesSortedByPath)
{
    // Each file gets words, so none is skipped for being empty. The tool keeps .txt and .rtf in
    // any case. It leaves out notes.md, a file named txt, a.txt.bak, x/readme, and other.md
    // outside the folder. z.txt is a folder, so only inner.txt inside it counts, and only with
    // --recursive.
    for (const std::string file :
         {"corpus/a.txt", "corpus/B.TXT", "corpus/c.Rtf", "corpus/x.txt", "corpus/\xC3\xA9.txt",
          "corpus/x/y.txt", "corpus/x/deeper/d.RTF", "corpus/z.txt/inner.txt", "corpus/notes.md",
          "corpus/txt", "corpus/a.txt.bak", "corpus/x/readme", "other.md"})
        put(file, "some words " + file);
    // A folder whose only content is an empty subfolder, for the two warnings at the end.
    fs::create_directories(dir_ / "in" / "empty" / "sub");
    // A link named .txt that points to a file is listed under its own name, corpus/link.txt,
    // though its target ends in .md.
    fs::create_symlink("../other.md", dir_ / "in" / "corpus" / "link.txt");
    // A link to the folder above; --recursive must not follow it, or corpus/x/back/x/back... would
    // repeat.
    fs::create_symlink("..", dir_ / "in" / "corpus" / "x" / "back");

    // Sorted by bytes, not by case: B (0x42) comes before a (0x61), and the UTF-8 é, whose first
    // byte is 0xC3, comes last.
    const std::vector<std::string> direct = {"corpus/B.TXT", "corpus/a.txt",
                                             "corpus/c.Rtf", "corpus/link.txt",
                                             "corpus/x.txt", "corpus/\xC3\xA9.txt"};
    // corpus/x.txt comes before corpus/x/deeper/d.RTF because '.' (0x2E) is below '/' (0x2F).
    const std::vector<std::string> everything = {
        "corpus/B.TXT",    "corpus/a.txt",           "corpus/c.Rtf",
        "corpus/link.txt", "corpus/x.txt",           "corpus/x/deeper/d.RTF",
        "corpus/x/y.txt",  "corpus/z.txt/inner.txt", "corpus/\xC3\xA9.txt"};
    // Each case gives the arguments after indices, the file column expected, and the exact stderr.
    const struct
    {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> files;
        std::string err;
    } cases[] = {
        {"the folder's own text files", {"corpus"}, direct, ""},
        {"a trailing slash", {"corpus/"}, direct, ""},
        {"subfolders too, a link to a folder not followed",
         {"--recursive", "corpus"},
         everything,
         ""},
        {"a file given by name whatever its name, sorted among the others",
         {"corpus", "other.md", "corpus/x/y.txt", "corpus/x/readme"},
         {"corpus/B.TXT", "corpus/a.txt", "corpus/c.Rtf", "corpus/link.txt", "corpus/x.txt",
          "corpus/x/readme", "corpus/x/y.txt", "corpus/\xC3\xA9.txt", "other.md"},
         ""},
        {"a path given twice is read once", {"corpus/a.txt", "corpus", "corpus/a.txt"}, direct, ""},
        {"a subfolder",
         {"corpus/x", "--recursive"},
         {"corpus/x/deeper/d.RTF", "corpus/x/y.txt"},
         ""},
        {"a folder without text files",
         {"empty"},
         {},
         "quorvel-cli: warning: no file ending in .txt or .rtf was found in the folder 'empty' "
         "(--recursive also looks in its subfolders)\n"},
        {"nor in its subfolders",
         {"--recursive", "empty"},
         {},
         "quorvel-cli: warning: no file ending in .txt or .rtf was found in the folder 'empty' or "
         "its subfolders\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"indices"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = runInside(args);
        // An empty folder is a warning, not a failure, so the exit code stays 0.
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, c.err);
        const PrintedTable table = parseTable(r.out, '\t');
        // Even when no file is found, the table keeps its settings lines and header.
        EXPECT_EQ(table.start, kDefaultSettings + std::string(kTsvHeader));
        EXPECT_EQ(fileColumn(table), c.files);
    }
}

// File names that tsv escapes (and quotes when they hold # or a quote), csv
// quotes and json must carry as UTF-8.
TEST_F(QuorvelCliIndices, FileNamesInEachForm)
{
    // The names must stay in the order the tool sorts them by bytes (#hash, a,b, back, bad, line,
    // tab), since row i is checked against names[i].
    const struct
    {
        std::string name;
        std::string tsv;
        std::string csv;
        std::string json;
    } names[] = {
        {"#hash.txt", "\"names/#hash.txt\"", "\"names/#hash.txt\"", "names/#hash.txt"},
        {"a,b \"q\".txt", "\"names/a,b \"\"q\"\".txt\"", "\"names/a,b \"\"q\"\".txt\"",
         "names/a,b \"q\".txt"},
        {"back\\slash.txt", "names/back\\\\slash.txt", "names/back\\slash.txt",
         "names/back\\slash.txt"},
        {"bad\xFF.txt", "names/bad\xFF.txt", "names/bad\xFF.txt", "names/bad\xEF\xBF\xBD.txt"},
        {"line\nbreak.txt", "names/line\\nbreak.txt", "\"names/line\nbreak.txt\"",
         "names/line\nbreak.txt"},
        {"tab\there.txt", "names/tab\\there.txt", "names/tab\there.txt", "names/tab\there.txt"},
    };
    // File i holds one word of i + 1 letters, so each row counts N = 1 and V = 1.
    for (std::size_t i = 0; i < std::size(names); ++i)
        put("names/" + names[i].name, std::string(i + 1, 'a'));

    const RunResult tsv = runInside({"indices", "names"});
    EXPECT_EQ(tsv.exitCode, 0);
    EXPECT_EQ(tsv.err, "");
    // parseTable splits on tabs. An escaped tab or newline in a name keeps that row whole, and
    // row[0] keeps the text as printed, with its quotes and escapes.
    const PrintedTable table = parseTable(tsv.out, '\t');
    ASSERT_EQ(table.rows.size(), std::size(names));

    // The csv table is the tsv one with commas and the names quoted.
    std::string csv = kDefaultSettings + std::string(kCsvHeader);
    for (std::size_t i = 0; i < std::size(names); ++i) {
        // Past the file column no tsv field needs quotes or escapes, so each is copied into the
        // csv line unchanged.
        const std::vector<std::string>& row = table.rows[i];
        // tsv doubles a backslash and writes tab and line break as \t and \n. csv leaves both as
        // they are and quotes only names that hold a comma, quote, # or line break.
        EXPECT_EQ(row[0], names[i].tsv);
        EXPECT_EQ(row[1], "1") << names[i].tsv;
        EXPECT_EQ(row[2], "1") << names[i].tsv;
        csv += names[i].csv;
        for (std::size_t j = 1; j < row.size(); ++j)
            csv += "," + row[j];
        csv += "\n";
    }
    const RunResult asCsv = runInside({"indices", "--output", "csv", "names"});
    EXPECT_EQ(asCsv.exitCode, 0);
    EXPECT_EQ(asCsv.err, "");
    // The whole csv output, settings lines included, must match byte for byte.
    EXPECT_EQ(asCsv.out, csv);

    const RunResult asJson = runInside({"indices", "--output", "json", "names"});
    EXPECT_EQ(asJson.exitCode, 0);
    EXPECT_EQ(asJson.err, "");
    // In json the byte 0xFF, which is not UTF-8, must become U+FFFD (EF BF BD).
    const auto json = nlohmann::json::parse(asJson.out);
    ASSERT_EQ(json.size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(json[i]["file"], names[i].json);
}

// The json rows, parsed back, are the tsv rows: keys in column order, counts
// as integers, indices as the very doubles, null for NA.
TEST_F(QuorvelCliIndices, JsonParsesBackToTheTsvRows)
{
    // Four files in one folder: a long text, a made-up one, one word (some NA), and no word (all
    // NA).
    put("corpus/genesis.txt", contentOf(QUORVEL_DATA_DIR "/genesis-kjv.txt"));
    put("corpus/made-up.txt", madeUpText(300, 1));
    put("corpus/one.txt", "word");
    put("corpus/empty.txt", "");
    // The defaults first, then other parameters, so the values compared differ between the two
    // passes.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--window", "7", "--draws", "3", "--threshold", "0.5"}}) {
        std::vector<std::string> args = {"indices", "corpus"};
        args.insert(args.end(), options.begin(), options.end());
        // The tsv run takes the same arguments, and --output json is added only after it.
        const PrintedTable tsv = parseTable(runInside(args).out, '\t');
        args.insert(args.end(), {"--output", "json"});
        const RunResult r = runInside(args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        // ordered_json keeps the keys in the order printed; plain json would sort them by name and
        // hide a wrong order.
        const auto json = nlohmann::ordered_json::parse(r.out);
        ASSERT_TRUE(json.is_array());
        ASSERT_EQ(json.size(), tsv.rows.size());
        // The rows are empty.txt, genesis.txt, made-up.txt and one.txt.
        ASSERT_EQ(json.size(), 4u);
        for (std::size_t i = 0; i < json.size(); ++i) {
            const std::vector<std::string>& row = tsv.rows[i];
            SCOPED_TRACE(row[0]);
            ASSERT_TRUE(json[i].is_object());
            std::vector<std::string> keys;
            for (const auto& [key, value] : json[i].items())
                keys.push_back(key);
            // The header without its newline gives the 21 keys in column order.
            EXPECT_EQ(keys, splitString(kTsvHeader.substr(0, kTsvHeader.size() - 1), '\t'));
            ASSERT_EQ(row.size(), keys.size());
            EXPECT_EQ(json[i]["file"], row[0]);
            for (std::size_t j = 1; j < keys.size(); ++j) {
                const auto& value = json[i][keys[j]];
                // NA maps to null whatever the column.
                if (row[j] == "NA") {
                    EXPECT_TRUE(value.is_null()) << keys[j] << ": " << value;
                } else if (j < 5) {
                    ASSERT_TRUE(value.is_number_unsigned()) << keys[j] << ": " << value;
                    EXPECT_EQ(std::to_string(value.get<uint64_t>()), row[j]) << keys[j];
                } else {
                    // The indices must parse to the same double as the tsv text, bit for bit.
                    ASSERT_TRUE(value.is_number()) << keys[j] << ": " << value;
                    EXPECT_EQ(std::bit_cast<uint64_t>(value.get<double>()),
                              std::bit_cast<uint64_t>(readDouble(row[j])))
                        << keys[j] << ": " << value << " against " << row[j];
                }
            }
        }
    }
    // For a folder with no text files, json prints an empty array and the run still succeeds.
    fs::create_directories(dir_ / "in" / "nothing");
    const RunResult none = runInside({"indices", "--output", "json", "nothing"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, "[]\n");
}

// A file that cannot be read fails alone: it is named, the other rows are
// written, to -o too, and the exit status says that something failed.
TEST_F(QuorvelCliIndices, UnreadableFilesAreNamedAndTheOthersWritten)
{
    put("corpus/a.txt", "a b a c");
    // One RTF group is opened by {\rtf1 and then 10001 more, so the nesting passes the 10000 the
    // message names.
    put("corpus/deep.rtf", "{\\rtf1 " + std::string(10001, '{'));
    put("corpus/m.txt", "c a b a c");
    // deep.rtf is reported before missing.txt though missing.txt is named first. The messages
    // follow the sorted paths, and corpus/ sorts before missing.txt.
    const std::string expectedErr = "quorvel-cli: Cannot read 'corpus/deep.rtf': RTF groups are "
                                    "nested more than 10000 deep\n"
                                    "quorvel-cli: Cannot open 'missing.txt': No such file or "
                                    "directory\n";
    const RunResult r = runInside({"indices", "missing.txt", "corpus"});
    // Exit code 1 when some file fails, yet the other rows are still printed.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, expectedErr);
    const PrintedTable table = parseTable(r.out, '\t');
    EXPECT_EQ(table.start, kDefaultSettings + std::string(kTsvHeader));
    // Only a.txt and m.txt appear; a failed file gets no row, not even one of NA.
    ASSERT_EQ(table.rows.size(), 2u);
    expectRowOfTheEngine(table.rows[0], "corpus/a.txt", indicesOfAscii("a b a c", {}));
    expectRowOfTheEngine(table.rows[1], "corpus/m.txt", indicesOfAscii("c a b a c", {}));

    // -o is replaced whole, with the rows that succeeded.
    put("out.tsv", "old content");
    // With -o, the same run writes nothing to stdout.
    const RunResult toFile = runInside({"indices", "missing.txt", "corpus", "-o", "out.tsv"});
    EXPECT_EQ(toFile.exitCode, 1);
    EXPECT_EQ(toFile.err, expectedErr);
    EXPECT_EQ(toFile.out, "");
    // The file holds exactly what stdout held in the run before.
    EXPECT_EQ(contentOf(dir_ / "in" / "out.tsv"), r.out);
    // Only corpus and out.tsv may be in the input folder, so no temporary file is left beside -o
    // and missing.txt is not created.
    EXPECT_EQ(inputFolderNames(), (std::set<std::string>{"corpus", "out.tsv"}));

    // An -o that is one of the files found is refused before anything is written.
    const RunResult ontoInput = runInside({"indices", "corpus", "-o", "corpus/m.txt"});
    // Code 2 here, unlike the 1 of a file that cannot be read.
    EXPECT_EQ(ontoInput.exitCode, 2);
    EXPECT_EQ(ontoInput.err, "quorvel-cli: -o 'corpus/m.txt' is the input file 'corpus/m.txt'; "
                             "name another output file\n");
    // The input file keeps its bytes.
    EXPECT_EQ(contentOf(dir_ / "in" / "corpus" / "m.txt"), "c a b a c");
}

// The shards of any number of files are consecutive runs of the sorted
// files, of sizes that differ by at most one: in order they give back the
// single run's table.
TEST_F(QuorvelCliIndices, ShardsPartitionTheSortedFiles)
{
    // From no files up to more shards than files: 3 files in 8 shards leaves five shards empty.
    const struct
    {
        int files;
        uint32_t shards;
    } cases[] = {{0, 1}, {0, 2}, {1, 1}, {1, 3}, {4, 2}, {5, 3}, {6, 4}, {7, 7}, {3, 8}, {10, 3}};
    for (const auto& c : cases) {
        // A folder per case, since the folders of earlier cases stay in the same input folder.
        const std::string corpus = "corpus" + std::to_string(c.files);
        SCOPED_TRACE(std::to_string(c.files) + " files in " + std::to_string(c.shards) + " shards");
        fs::create_directories(dir_ / "in" / corpus);
        // At most ten files, t0 to t9, so sorting by bytes keeps them in the order of i.
        for (int i = 0; i < c.files; ++i)
            put(corpus + "/t" + std::to_string(i) + ".txt", madeUpText(10 + i, i));
        const RunResult single = runInside({"indices", corpus});
        EXPECT_EQ(single.exitCode, 0);
        const PrintedTable whole = parseTable(single.out, '\t');
        ASSERT_EQ(whole.rows.size(), static_cast<std::size_t>(c.files));

        std::vector<std::vector<std::string>> joined;
        std::set<std::size_t> sizes;
        // K counts from 1 to N.
        for (uint32_t k = 1; k <= c.shards; ++k) {
            const std::string shard = std::to_string(k) + "/" + std::to_string(c.shards);
            const RunResult r = runInside({"indices", "--shard", shard, corpus});
            EXPECT_EQ(r.exitCode, 0) << shard;
            EXPECT_EQ(r.err, single.err) << shard; // a warning of an empty folder, if any
            const PrintedTable part = parseTable(r.out, '\t');
            // Every shard prints the same settings lines and header as the single run.
            EXPECT_EQ(part.start, whole.start) << shard;
            joined.insert(joined.end(), part.rows.begin(), part.rows.end());
            sizes.insert(part.rows.size());
        }
        // Joined in the order of K, the shard rows are the single run's rows.
        EXPECT_EQ(joined, whole.rows);
        // With 10 files in 3 shards the sizes are 3, 3 and 4 in some order: the set is {3, 4} and
        // its spread is 1.
        EXPECT_LE(*sizes.rbegin() - *sizes.begin(), 1u);
    }
}

TEST_F(QuorvelCliIndices, JobsDoNotChangeTheOutput)
{
    const std::string genesis = contentOf(QUORVEL_DATA_DIR "/genesis-kjv.txt");
    // Texts of very different lengths, so that they finish out of order.
    for (int i = 0; i < 9; ++i)
        put("corpus/t" + std::to_string(i) + ".txt",
            i % 3 == 0 ? genesis.substr(0, genesis.size() / (i + 1)) : madeUpText(20 * i, i));
    // Both tsv and json must keep the files in order, whatever order the jobs finish in.
    for (const char* output : {"tsv", "json"}) {
        SCOPED_TRACE(output);
        const RunResult one = runInside({"indices", "--output", output, "--jobs", "1", "corpus"});
        EXPECT_EQ(one.exitCode, 0);
        EXPECT_EQ(one.err, "");
        // Guards against comparing two near-empty outputs.
        EXPECT_GT(one.out.size(), 1000u);
        // Four jobs, and then the default number of jobs, must give the same bytes as one job.
        EXPECT_EQ(runInside({"indices", "--output", output, "--jobs", "4", "corpus"}).out, one.out);
        EXPECT_EQ(runInside({"indices", "--output", output, "corpus"}).out, one.out);
    }
}

TEST_F(QuorvelCliIndices, HelpDescribesTheOptionsAndColumns)
{
    // run rather than runInside, since help needs no input files.
    const RunResult r = run({"indices", "--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // Each option's usage text must appear in the help.
    for (const char* option :
         {"quorvel-cli indices PATH... [options]", "--recursive", "--window W", "--segment S",
          "--threshold T", "--draws D", "--output tsv|csv|json", "--jobs J", "--shard K/N"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    // Each column name must start a help line, indented four spaces and followed by a blank.
    for (const std::string& column : splitString(kTsvHeader.substr(0, kTsvHeader.size() - 1), '\t'))
        EXPECT_NE(r.out.find("\n    " + column + " "), std::string::npos) << column;
}

// The GNU parallel recipe of docs/cli.md, run on this machine over two shards:
// its joined table is the single run's.
TEST_F(QuorvelCliIndices, GnuParallelRecipeRebuildsTheTable)
{
    // The test needs GNU parallel at that path; without it the test is skipped.
    if (!fs::exists("/usr/bin/parallel"))
        GTEST_SKIP() << "no /usr/bin/parallel (Debian package parallel)";
    // The reference document the recipe is taken from, so the document's own recipe is the one
    // that runs.
    const std::string reference = contentOf(QUORVEL_CLI_REFERENCE);
    // The recipe is found by its parallel call, so that call must stay in the document exactly as
    // written here.
    const std::size_t call = reference.find("parallel -j 1 --sshloginfile nodes.txt");
    ASSERT_NE(call, std::string::npos) << "no GNU parallel recipe in docs/cli.md";
    // The code block runs from the last "```sh" fence before the call to the first closing fence
    // after it.
    const std::size_t start = reference.rfind("```sh\n", call);
    const std::size_t end = reference.find("```\n", call);
    ASSERT_TRUE(start != std::string::npos && end != std::string::npos);
    // Skips the 6 characters of "```sh\n" and ends before the closing fence.
    std::string recipe = reference.substr(start + 6, end - start - 6);
    // ASSERT_NE inside the lambda leaves only the lambda, so a missing text is reported and the
    // test goes on with the recipe unchanged.
    const auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = recipe.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in the recipe:\n" << recipe;
        recipe.replace(at, from.size(), to);
    };
    // Two shards instead of sixteen, for six files.
    replace("N=16 ", "N=2 ");
    const fs::path corpus = dir_ / "in" / "corpus";
    // The recipe reads the test's corpus, quoted so that blanks in the path stay in one word.
    replace("corpus=/shared/corpus", "corpus=" + shellQuoted(corpus.string()));

    // Five texts, a/t.txt to e/t.txt, sit in subfolders and one sits at the top with an upper-case
    // extension. That makes six files, all found only by a recursive run.
    for (int i = 0; i < 5; ++i)
        put("corpus/" + std::string(1, static_cast<char>('a' + i)) + "/t.txt",
            madeUpText(30 + 17 * i, i));
    put("corpus/top.TXT", madeUpText(80, 9));
    const fs::path work = dir_ / "work";
    fs::create_directories(work);
    // In GNU parallel's login file, ":" stands for the local machine, so the shards run here.
    std::ofstream(work / "nodes.txt") << ":\n";
    std::ofstream(work / "recipe.sh") << recipe;
    const std::string toolFolder = fs::path(QUORVEL_CLI_EXECUTABLE).parent_path().string();
    // The folder of the built tool goes first in PATH, so the recipe's quorvel-cli is the one
    // under test. stdin comes from /dev/null, and all output goes to recipe.out, which is shown if
    // the recipe fails.
    const std::string command = "cd " + shellQuoted(work.string()) +
                                " && PATH=" + shellQuoted(toolFolder) +
                                ":\"$PATH\" bash recipe.sh </dev/null >recipe.out 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << recipe << contentOf(work / "recipe.out");

    // The single run uses the same absolute corpus path as the recipe, so both print the same file
    // column.
    const RunResult single = run({"indices", "--recursive", corpus.string()});
    EXPECT_EQ(single.exitCode, 0);
    EXPECT_EQ(parseTable(single.out, '\t').rows.size(), 6u);
    // The recipe's joined table must equal the single run's output byte for byte.
    EXPECT_EQ(contentOf(work / "corpus-indices.tsv"), single.out);
    // Each shard brought back half of the rows.
    EXPECT_EQ(parseTable(contentOf(work / "shards" / "1"), '\t').rows.size(), 3u);
}

} // namespace
} // namespace quorvel::cli
