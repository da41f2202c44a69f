// Runs the built quorvel-cli executable on small files in a temporary folder.

#include "cli/tests/tool_run.h"
#include "cli/tests/tsv_table.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace quorvel::cli {
namespace {

namespace fs = std::filesystem;
using testing::contentOf;
using testing::NamedText;
using testing::RunResult;
using testing::TableRequest;

// The fixture declares nothing, so dir_, used by the tests below, comes from testing::ToolTest.
class QuorvelCli : public testing::ToolTest
{
};

// The tool must give what the library gives for the same texts and options.
std::string expectedTable(const std::vector<NamedText>& texts, InputFormat format, int32_t lag,
                          Direction direction = Direction::Forwards,
                          ColourScale palette = ColourScale::GreenRed)
{
    // Fields not set here keep TableRequest's defaults; tests that need another table kind or a
    // forced file column fill in a request themselves.
    TableRequest request;
    request.format = format;
    request.lag = lag;
    request.direction = direction;
    request.palette = palette;
    return testing::tableOfTexts(texts, request);
}

TEST_F(QuorvelCli, TsvOfOneFileMatchesTheLibrary)
{
    // The input mixes a \n line end, a \r\n and a trailing lone \r; the expected text has \r\n at
    // each of the three, so every line end is turned into \r\n before the text is analysed.
    const std::string file = write("one.txt", "the cat\nsaw the\r\ndog and the cat\r");
    const RunResult r = run({"analyse", file, "--format", "standard", "--lag", "2", "--direction",
                             "both", "--output", "tsv"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, expectedTable({{file, u"the cat\r\nsaw the\r\ndog and the cat\r\n"}},
                                   InputFormat::StandardText, 2, Direction::Both));
}

TEST_F(QuorvelCli, PaletteChoosesTheColourColumnsScale)
{
    const std::string file = write("one.txt", "the cat saw the dog and the cat");
    // Each entry pairs a command-line name with its ColourScale; every name must give the
    // library's table for that scale, and the failure message names the palette.
    for (const ColourScaleNames& palette : kColourScales) {
        const RunResult r = run({"analyse", file, "--lag", "2", "--output", "tsv", "--palette",
                                 std::string(palette.name)});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out,
                  expectedTable({{file, u"the cat saw the dog and the cat"}},
                                InputFormat::StandardText, 2, Direction::Forwards, palette.scale))
            << palette.name;
    }
}

// Several files make one table, in the order given, with a file column.
TEST_F(QuorvelCli, SeveralFilesInTheOrderGiven)
{
    // The names are deliberately out of alphabetical order, so a tool that sorted its inputs would
    // fail the comparison.
    const std::vector<std::pair<std::string, std::u16string>> files = {
        {"b.txt", u"b a b a b c"}, {"a.txt", u"x y z x"}, {"c.txt", u"one two one two two"}};
    for (const char* output : {"tsv", "csv"}) {
        std::vector<std::string> args = {"analyse", "--format", "spaces", "--output",
                                         output,    "--lag",    "2"};
        std::vector<NamedText> texts;
        for (const auto& [name, text] : files) {
            // The texts are plain ASCII, so narrowing each char16_t to a char gives exactly the
            // bytes written to the file.
            texts.push_back({write(name, std::string(text.begin(), text.end())), text});
            args.push_back(texts.back().path);
        }
        TableRequest request;
        request.kind = output == std::string("csv") ? TableKind::Csv : TableKind::Tsv;
        const RunResult r = run(args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, testing::tableOfTexts(texts, request)) << output;
        // The header is searched for after a newline, so a line comes before it, and it must begin
        // with the file column.
        const std::string header =
            output == std::string("csv") ? "\nfile,index,position," : "\nfile\tindex\tposition\t";
        EXPECT_NE(r.out.find(header), std::string::npos) << r.out;
    }
}

TEST_F(QuorvelCli, SummaryByDefault)
{
    // 'a b a c' has 4 tokens of 3 types; a occurs twice and b and c once each, so the frequencies
    // 2, 1, 1 form 2 spectrum classes.
    const std::string file = write("s.txt", "a b a c");
    const RunResult r = run({"analyse", "--format", "spaces", "--lag", "2", file});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out.starts_with(file + "\n  tokens 4, types 3, spectrum classes 2\n")) << r.out;
}

// A lag the file cannot take is a usage error found only once the file is
// read: the file is named with its token count, and no output file appears
// or changes. Lags far beyond the text once ran for minutes, or for ever.
TEST_F(QuorvelCli, LagNotBelowTheTokenCountIsRefusedForTheFile)
{
    const std::string file = write("four.txt", "a b a c");
    const std::string kept = write("kept.tsv", "old content");
    // A path with no file yet: the refused run must not create it.
    const std::string fresh = (dir_ / "in" / "fresh.tsv").string();
    // 4 equals the token count, the smallest lag refused; 2147483647 is the largest int32_t.
    for (const char* lag : {"4", "100000000", "2147483647"}) {
        SCOPED_TRACE(lag);
        const std::string message = "quorvel-cli: --lag " + std::string(lag) +
                                    " must be smaller than the number of tokens of '" + file +
                                    "' (4)\n";
        const RunResult toStdout = run({"analyse", "--format", "spaces", "--lag", lag, file});
        EXPECT_EQ(toStdout.exitCode, 2);
        EXPECT_EQ(toStdout.err, message);
        EXPECT_EQ(toStdout.out, "");
        // Both an existing target and a new one are tried, and each run must be refused with the
        // same message.
        for (const std::string& target : {kept, fresh}) {
            const RunResult toFile =
                run({"analyse", "--format", "spaces", "--lag", lag, file, "-o", target});
            EXPECT_EQ(toFile.exitCode, 2);
            EXPECT_EQ(toFile.err, message);
        }
        EXPECT_EQ(contentOf(kept), "old content");
        // Only the two written files may remain, so no temporary output file is left behind and
        // fresh.tsv was never made.
        EXPECT_EQ(inputFolderNames(), (std::set<std::string>{"four.txt", "kept.tsv"}));
    }
}

// A batch goes past the files that fail: each is named with its reason, the
// others are written in order, and the exit code tells of the failures.
TEST_F(QuorvelCli, BatchAnalysesEveryFileAndNamesEachFailure)
{
    const std::string first = write("first.txt", "a b a c");
    const std::string missing = (dir_ / "missing.txt").string();
    const std::string tooShort = write("short.txt", "x y");
    const std::string last = write("last.txt", "c a b a c");
    // The missing file fails when opened, /dev/zero opens but is refused as a device; lag 3 is
    // below both 4 tokens of first and 5 of last.
    const std::vector<std::string> files = {first, missing, "/dev/zero", last};
    std::vector<std::string> args = {"analyse", "--format", "spaces", "--output",
                                     "tsv",     "--lag",    "3"};
    args.insert(args.end(), files.begin(), files.end());

    const RunResult r = run(args);
    // Exit code 1 reports file failures while the readable files were still written.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "quorvel-cli: Cannot open '" + missing +
                         "': No such file or directory\n"
                         "quorvel-cli: Cannot read '/dev/zero': it is a device, not a text file\n");
    // Only the two readable files appear, in the order they were given.
    EXPECT_EQ(r.out, expectedTable({{first, u"a b a c"}, {last, u"c a b a c"}},
                                   InputFormat::SpaceDelimited, 3));

    // A lag too large for one file is a usage error, and outranks the others.
    args.push_back(tooShort);
    // short.txt has 2 tokens, so lag 3 is refused for it; its message comes last, after the
    // earlier files' messages, and exit code 2 replaces 1.
    const RunResult withShort = run(args);
    EXPECT_EQ(withShort.exitCode, 2);
    EXPECT_TRUE(withShort.err.ends_with("quorvel-cli: --lag 3 must be smaller than the number of "
                                        "tokens of '" +
                                        tooShort + "' (2)\n"))
        << withShort.err;
    // The usage error in the last file does not hold back the table of the files before it.
    EXPECT_EQ(withShort.out, r.out);
}

TEST_F(QuorvelCli, OutputFileReplacedOnlyWhenComplete)
{
    const std::string file = write("t.txt", "a b a c");
    const std::string target = (dir_ / "in" / "result.tsv").string();
    write("result.tsv", "old content");

    // The missing file makes the run fail with code 1; the target must keep its old text whole
    // rather than take a partial table.
    const RunResult failed = run({"analyse", "--output", "tsv", "--lag", "2", file,
                                  (dir_ / "missing.txt").string(), "-o", target});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(contentOf(target), "old content");
    EXPECT_EQ(inputFolderNames(), (std::set<std::string>{"t.txt", "result.tsv"}));

    const RunResult done =
        run({"analyse", "--format", "spaces", "--output", "tsv", "--lag", "2", file, "-o", target});
    EXPECT_EQ(done.exitCode, 0);
    // With -o, nothing goes to standard output.
    EXPECT_EQ(done.out, "");
    EXPECT_EQ(contentOf(target),
              expectedTable({{file, u"a b a c"}}, InputFormat::SpaceDelimited, 2));
    // The same names as before: the output replaced result.tsv in place of leaving a temporary
    // file beside it.
    EXPECT_EQ(inputFolderNames(), (std::set<std::string>{"t.txt", "result.tsv"}));
}

TEST_F(QuorvelCli, MissingFileIsNamed)
{
    const std::string missing = (dir_ / "nowhere.txt").string();
    const RunResult r = run({"analyse", missing});
    // Only a non-zero code is asked for here; the batch test pins unreadable files at exit code 1.
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(r.err, "quorvel-cli: Cannot open '" + missing + "': No such file or directory\n");
}

TEST_F(QuorvelCli, Windows1252FileIsReadWithAWarning)
{
    // The bytes E9 and E8 make the text invalid UTF-8, so the tool falls back to Windows-1252 and
    // reads them as é and è, as the expected text shows.
    const std::string file = write("latin.txt", "caf\xE9 cr\xE8me");
    const RunResult r =
        run({"analyse", "--format", "spaces", "--output", "tsv", "--lag", "1", file});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "quorvel-cli: warning: '" + file +
                         "' is not UTF-8 text; it was read as Windows-1252.\n");
    EXPECT_EQ(r.out,
              expectedTable({{file, u"caf\u00E9 cr\u00E8me"}}, InputFormat::SpaceDelimited, 1));
}

TEST_F(QuorvelCli, Utf16WithoutMarkIsReadWithAWarning)
{
    using namespace std::string_literals;
    // Each ASCII byte is paired with a zero byte, after it for little-endian and before it for
    // big-endian; the s suffix keeps the embedded zeros that would end a plain literal.
    const std::string little = write("le.txt", "a\0 \0b\0 \0a\0"s);
    const std::string big = write("be.txt", "\0a\0 \0b\0 \0a"s);
    for (const auto& [file, name] : {std::pair{little, "UTF-16LE"}, std::pair{big, "UTF-16BE"}}) {
        const RunResult r =
            run({"analyse", "--format", "spaces", "--output", "tsv", "--lag", "1", file});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "quorvel-cli: warning: '" + file +
                             "' has no byte order mark but looks like " + name +
                             " text; it was read as " + name + ".\n");
        EXPECT_EQ(r.out, expectedTable({{file, u"a b a"}}, InputFormat::SpaceDelimited, 1));
    }
}

// RTF is read as the window reads it: the document's text, a paragraph break
// at each \par; a name ending in .txt is plain text whatever it holds.
TEST_F(QuorvelCli, RtfDocumentTextIsAnalysedUnlessTheNameEndsInTxt)
{
    // In the source, \'e9 is an escaped byte, {\b the} a bold group whose braces vanish from the
    // text, and \par the break that becomes \r\n.
    const std::string source = "{\\rtf1\\ansi caf\\'e9 {\\b the} cat\\par the dog}";
    const std::u16string document = u"caf\u00E9 the cat\r\nthe dog";
    const std::u16string sourceText(source.begin(), source.end());
    // A name with no extension is still read as RTF, while .TXT in upper case counts as .txt, so
    // there the raw source, braces and all, is analysed.
    for (const auto& [name, text] : {std::pair{"doc.rtf", document}, std::pair{"doc", document},
                                     std::pair{"doc.TXT", sourceText}}) {
        SCOPED_TRACE(name);
        const std::string file = write(name, source);
        const RunResult r = run({"analyse", file, "--lag", "1", "--output", "tsv"});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, expectedTable({{file, text}}, InputFormat::StandardText, 1));
    }
}

TEST_F(QuorvelCli, CutOffRtfIsReadUpToTheCutWithAWarning)
{
    // Only the outer group is left open; the warning does not fail the run, and the text a b a c
    // is analysed.
    const std::string file = write("cut.rtf", "{\\rtf1 a b {\\b a} c");
    const RunResult r =
        run({"analyse", "--format", "spaces", "--output", "tsv", "--lag", "1", file});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "quorvel-cli: warning: '" + file +
                         "' ends before its RTF document does: the file may be cut off. The "
                         "text up to there was read.\n");
    EXPECT_EQ(r.out, expectedTable({{file, u"a b a c"}}, InputFormat::SpaceDelimited, 1));
}

// RTF that cannot be read fails its file only.
TEST_F(QuorvelCli, UnreadableRtfIsNamedAndTheOtherFilesAnalysed)
{
    // After {\rtf1 come 10001 more opening braces, so groups nest 10002 deep, past the limit the
    // message names.
    const std::string deep = write("deep.rtf", "{\\rtf1 " + std::string(10001, '{'));
    const std::string good = write("good.rtf", "{\\rtf1 a b a c}");
    const RunResult r =
        run({"analyse", "--format", "spaces", "--output", "tsv", "--lag", "1", deep, good});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "quorvel-cli: Cannot read '" + deep +
                         "': RTF groups are nested more than 10000 deep\n");
    // Two files were given: the table has a file column.
    TableRequest request;
    // tableOfTexts gets only the one readable text, so the file column is asked for by hand.
    request.lag = 1;
    request.fileColumn = true;
    EXPECT_EQ(r.out, testing::tableOfTexts({{good, u"a b a c"}}, request));
}

// A file too large for memory is named. The file is sparse, so it costs no
// disk, and the address space is limited so that it cannot be held.
TEST_F(QuorvelCli, FileTooLargeForMemoryIsNamed)
{
    const std::string huge = write("huge.txt", "");
    // 16 shifted left by 30 is 16 GiB of holes.
    fs::resize_file(huge, std::uintmax_t{16} << 30);
    // The second argument is a shell prefix: ulimit -v counts kibibytes, so about 2 GB of address
    // space, far less than the file.
    const RunResult r = run({"analyse", huge}, "ulimit -v 2000000; ");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "quorvel-cli: Not enough memory to analyse '" + huge + "'\n");
}

// Devices are reached through links in the test's folder, and standard
// output by its descriptor's name: should the tool ever replace them again,
// only the links would suffer.
TEST_F(QuorvelCli, DevicesAndStandardOutputAreWrittenInPlace)
{
    // Where these devices are missing the test is skipped, not failed.
    if (!fs::is_character_file("/dev/null") || !fs::is_character_file("/dev/full"))
        GTEST_SKIP() << "no /dev/null or /dev/full";
    const std::string file = write("t.txt", "a b a c");
    const fs::path null = dir_ / "in" / "null";
    const fs::path full = dir_ / "in" / "full";
    // The links stand in for the devices, so is_symlink can show afterwards that writing through
    // them left them in place.
    fs::create_symlink("/dev/null", null);
    fs::create_symlink("/dev/full", full);
    const std::vector<std::string> args = {"analyse", "--format", "spaces", "--output",
                                           "tsv",     "--lag",    "2",      file};
    const std::string expected =
        expectedTable({{file, u"a b a c"}}, InputFormat::SpaceDelimited, 2);
    const auto withOutput = [&](const std::string& target) {
        std::vector<std::string> all = args;
        all.insert(all.end(), {"-o", target});
        return all;
    };

    // /dev/fd/1 is the tool's own standard output, and the table must arrive there whole.
    const RunResult toStdout = run(withOutput("/dev/fd/1"));
    EXPECT_EQ(toStdout.exitCode, 0);
    EXPECT_EQ(toStdout.out, expected);

    const RunResult toNull = run(withOutput(null.string()));
    EXPECT_EQ(toNull.exitCode, 0);
    EXPECT_EQ(toNull.err, "");

    // /dev/full refuses every write with ENOSPC, which the tool reports as a full disk and exit
    // code 1.
    const RunResult toFull = run(withOutput(full.string()));
    EXPECT_EQ(toFull.exitCode, 1);
    EXPECT_EQ(toFull.err, "quorvel-cli: Cannot save '" + full.string() + "': the disk is full\n");
    EXPECT_TRUE(fs::is_symlink(null));
    EXPECT_TRUE(fs::is_symlink(full));

    // Standard output on a full disk, at the end and, with more than the
    // output's 1 MiB chunk, on the way.
    std::string many;
    for (int i = 0; i < 30000; ++i)
        many += i % 7 == 0 ? "b " : "a ";
    const std::string big = write("big.txt", many);
    for (const std::string& input : {file, big}) {
        std::vector<std::string> toFullDisk = args;
        // The input file is the last argument, so replacing it reuses all the other options.
        toFullDisk.back() = input;
        // The third argument sends the tool's standard output to /dev/full.
        const RunResult stdoutFull = run(toFullDisk, "", "/dev/full");
        EXPECT_EQ(stdoutFull.exitCode, 1);
        EXPECT_EQ(stdoutFull.err,
                  "quorvel-cli: Cannot write to standard output: the disk is full\n");
    }
    // Both links survive and nothing else was added to the folder.
    EXPECT_EQ(inputFolderNames(), (std::set<std::string>{"t.txt", "big.txt", "null", "full"}));
}

// However the path is spelt, an input file is never the output.
TEST_F(QuorvelCli, OutputNamingAnInputFileIsRefused)
{
    const std::string file = write("t.txt", "a b a c");
    fs::create_symlink("t.txt", dir_ / "in" / "alias.txt");
    const std::string other = write("u.txt", "a b c d");
    // One path reaches t.txt through a . component and the other through a symlink; both must be
    // recognised as the input.
    for (const fs::path& target : {dir_ / "in" / "." / "t.txt", dir_ / "in" / "alias.txt"}) {
        const RunResult r = run({"analyse", "--lag", "2", other, file, "-o", target.string()});
        // Refused as a usage error before any output is written, so the input keeps its text and
        // the link stays a link.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "quorvel-cli: -o '" + target.string() + "' is the input file '" + file +
                             "'; name another output file\n");
        EXPECT_EQ(contentOf(file), "a b a c");
        EXPECT_TRUE(fs::is_symlink(dir_ / "in" / "alias.txt"));
        EXPECT_EQ(inputFolderNames(), (std::set<std::string>{"t.txt", "u.txt", "alias.txt"}));
    }
}

// An interrupted run takes its temporary file with it and leaves the old
// output as it was. The lag keeps the run busy for minutes.
TEST_F(QuorvelCli, InterruptedRunRemovesItsTemporaryFile)
{
    const std::string file = write("long.txt", testing::longText());
    const std::string target = write("result.tsv", "old content");
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        // spawnTool starts the tool without waiting for it, returning its process id, or a value
        // not above 0 on failure.
        const pid_t pid = testing::spawnTool({"analyse", "--lag", "199999", file, "-o", target});
        ASSERT_GT(pid, 0);
        // The temporary file appears before any file is read.
        const bool temporarySeen = waitForInputFolderNames(3);
        ::kill(pid, temporarySeen ? signal : SIGKILL);
        const int status = testing::waitFor(pid);
        ASSERT_TRUE(temporarySeen);
        // The tool must end by the very signal it was sent, after removing its temporary file.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(inputFolderNames(), (std::set<std::string>{"long.txt", "result.tsv"}));
        EXPECT_EQ(contentOf(target), "old content");
    }
}

// Command lines that must fail before any file is read.
struct RefusedCase
{
    // The arguments after the program name; the empty list runs the tool with no command at all.
    std::vector<std::string> args;
    // The whole of standard error that is expected.
    std::string err;
};

TEST_F(QuorvelCli, RefusedCommandLines)
{
    const std::string missing = (dir_ / "nowhere.txt").string();
    // 0xFFFFFFFF is taken as a number but read as -1, which the message adds, while -0xFFFFFFFF
    // gets no such note; '--lag=24 ' is refused for its trailing space.
    const std::vector<RefusedCase> cases = {
        {{"analyse", "--lag", "0", missing}, "quorvel-cli: --lag must be 1 or more, not '0'\n"},
        {{"analyse", missing, "--lag", "0xFFFFFFFF"},
         "quorvel-cli: --lag must be 1 or more, not '0xFFFFFFFF' (read as -1)\n"},
        {{"analyse", missing, "-o", ""}, "quorvel-cli: option '-o' needs a file name, not ''\n"},
        {{"analyse", "--lag", "abc", missing},
         "quorvel-cli: 'abc' is not a valid integer value for --lag\n"},
        {{"analyse", missing, "--lag=24 "},
         "quorvel-cli: '24 ' is not a valid integer value for --lag\n"},
        {{"analyse", missing, "--lag", "-0xFFFFFFFF"},
         "quorvel-cli: --lag must be 1 or more, not '-0xFFFFFFFF'\n"},
        {{"analyse", missing, "--lag=-1"}, "quorvel-cli: --lag must be 1 or more, not '-1'\n"},
        {{"analyse", "--bogus", missing}, "quorvel-cli: unknown option '--bogus'\n"},
        {{"analyse", "--direction", "sideways", missing},
         "quorvel-cli: unknown direction 'sideways' (expected forwards, backwards or both)\n"},
        {{"analyse"}, "quorvel-cli: missing FILE: name at least one text file to analyse\n"},
        {{},
         "quorvel-cli: missing command: try 'quorvel-cli analyse FILE...', 'quorvel-cli growth "
         "FILE...', 'quorvel-cli indices PATH...' or --help\n"},
    };
    for (const RefusedCase& c : cases) {
        const RunResult r = run(c.args);
        // Every usage error exits with 2 and writes nothing to standard output.
        EXPECT_EQ(r.exitCode, 2) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(QuorvelCli, UnicodeWordsOfEveryScript)
{
    // Hindi and Chinese: nothing in the standard format, which says so and
    // names the format that reads them; their words in the unicode format.
    const std::string hindi = write("hindi.txt", "भारत एक विशाल देश है।");
    const std::string chinese = write("chinese.txt", "我爱北京天安门。");
    // No --format, so the standard format is used; the warnings leave the exit code at 0 though
    // neither file gives a word.
    const RunResult standard = run({"analyse", "--lag", "1", hindi, chinese});
    EXPECT_EQ(standard.exitCode, 0);
    EXPECT_EQ(standard.err,
              "quorvel-cli: warning: no words were found in '" + hindi +
                  "' with --format standard; for Chinese, Japanese, Thai, Hindi and other "
                  "scripts use --format unicode\n"
                  "quorvel-cli: warning: no words were found in '" +
                  chinese +
                  "' with --format standard; for Chinese, Japanese, Thai, Hindi and other "
                  "scripts use --format unicode\n");
    const RunResult unicode =
        run({"analyse", "--format", "unicode", "--lag", "1", "--output", "tsv", chinese});
    EXPECT_EQ(unicode.exitCode, 0);
    EXPECT_EQ(unicode.err, "");
    EXPECT_EQ(unicode.out,
              expectedTable({{chinese, u"我爱北京天安门。"}}, InputFormat::UnicodeWords, 1));
    const RunResult growth = run({"growth", "--format", "unicode", hindi});
    EXPECT_EQ(growth.exitCode, 0);
    EXPECT_EQ(growth.err, "");
    // The leading newline makes this the whole last line of the growth table for the Hindi text.
    EXPECT_TRUE(growth.out.ends_with("\n5\t5\t5\t5\t0\n")) << growth.out;
    // Numbers alone: the warning names the format and nothing more.
    const std::string numbers = write("numbers.txt", "1914 1918");
    // Digits alone give no words in the unicode format either, and there the warning suggests no
    // other format.
    EXPECT_EQ(run({"growth", "--format", "unicode", numbers}).err,
              "quorvel-cli: warning: no words were found in '" + numbers +
                  "' with --format unicode\n");
}

TEST_F(QuorvelCli, FormatThatMissesMostOfTheTextIsWarnedOf)
{
    // 13 of the 19 letters are Chinese: the standard format reads only "Python".
    const std::string chinese = write("chinese.txt", "我喜欢用 Python 写程序。这是一个测试。");
    // The first two verses of the Qur'an in the Uthmani script: the standard
    // format cuts words at U+06E1 and U+0670; 40 of the 69 letters and marks
    // are in words so cut.
    const std::string uthmani =
        write("uthmani.txt",
              "\u0628\u0650\u0633\u06E1\u0645\u0650 \u0671\u0644\u0644\u0651\u064E\u0647\u0650 "
              "\u0671\u0644\u0631\u0651\u064E\u062D\u06E1\u0645\u064E\u0670\u0646\u0650 "
              "\u0671\u0644\u0631\u0651\u064E\u062D\u0650\u064A\u0645\u0650 \u06DD\u0661\n"
              "\u0671\u0644\u06E1\u062D\u064E\u0645\u06E1\u062F\u064F "
              "\u0644\u0650\u0644\u0651\u064E\u0647\u0650 \u0631\u064E\u0628\u0651\u0650 "
              "\u0671\u0644\u06E1\u0639\u064E\u0670\u0644\u064E\u0645\u0650\u064A\u0646\u064E "
              "\u06DD\u0662\n");
    // growth with no --format uses the standard format; each file gets its own warning, naming the
    // format that would read it.
    const RunResult standard = run({"growth", chinese, uthmani});
    EXPECT_EQ(standard.exitCode, 0);
    // 13 of 19 is 68.4 and 40 of 69 is 57.97, shown as 68% and 57%, so the percentage is cut to a
    // whole number, not rounded.
    EXPECT_EQ(standard.err, "quorvel-cli: warning: 68% of the letters in '" + chinese +
                                "' are in words that --format standard leaves out or cuts "
                                "apart; use --format unicode\n"
                                "quorvel-cli: warning: 57% of the letters in '" +
                                uthmani +
                                "' are in words that --format standard leaves out or cuts "
                                "apart; use --format arabic\n");
    // The indices command gives the same warning for the same file.
    EXPECT_EQ(run({"indices", chinese}).err,
              "quorvel-cli: warning: 68% of the letters in '" + chinese +
                  "' are in words that --format standard leaves out or cuts apart; use --format "
                  "unicode\n");
    // The formats that read them say nothing.
    EXPECT_EQ(run({"analyse", "--format", "arabic", "--lag", "1", uthmani}).err, "");
    EXPECT_EQ(run({"growth", "--format", "unicode", chinese, uthmani}).err, "");
}

// A file without tokens takes any lag and succeeds; the summary says that
// no tokens were found and shows no sentinel range.
TEST_F(QuorvelCli, FilesWithoutTokensSayThatNoneWereFound)
{
    const std::string empty = write("empty.txt", "");
    // Only digits, a dash and spaces, which the standard format takes as no tokens at all.
    const std::string numbers = write("numbers.txt", "1914 - 1918\n");
    // Lag 5 is above both token counts of 0, yet a file without tokens raises no usage error.
    const RunResult r = run({"analyse", "--lag", "5", empty, numbers});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.find("e+13"), std::string::npos) << r.out;
    for (const std::string& file : {empty, numbers})
        EXPECT_NE(r.out.find(file + "\n  tokens 0, types 0, spectrum classes 0\n  no tokens were "
                                    "found, so there is no lag metric\n"),
                  std::string::npos)
            << r.out;
}

TEST_F(QuorvelCli, VersionNamesTheProgramAndIcu)
{
    const RunResult r = run({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    // Adjacent literals join at compile time, so only the ICU part is built when the test runs.
    EXPECT_EQ(r.out, "quorvel-cli " QUORVEL_VERSION " (ICU " + IcuVersion() + ")\n");
    EXPECT_EQ(r.err, "");
}

// --help is a short overview with examples; each command's --help gives its
// options.
TEST_F(QuorvelCli, HelpGivesAnOverviewAndEachCommandsOptions)
{
    const RunResult overview = run({"--help"});
    EXPECT_EQ(overview.exitCode, 0);
    EXPECT_EQ(overview.err, "");
    EXPECT_TRUE(overview.out.starts_with("Usage: quorvel-cli COMMAND FILE... [options]\n"))
        << overview.out;
    for (const char* line : {"\n  analyse FILE... ", "\n  growth FILE... ", "\n  indices PATH... ",
                             "\nExamples:\n  quorvel-cli analyse ", "COMMAND --help"})
        EXPECT_NE(overview.out.find(line), std::string::npos) << line;
    // Fewer than 40 lines keeps the overview short, and a command's options such as --lag belong
    // only to that command's help.
    EXPECT_LT(std::count(overview.out.begin(), overview.out.end(), '\n'), 40) << "not short";
    EXPECT_EQ(overview.out.find("\n  --lag"), std::string::npos) << "a command's option";

    const RunResult analyse = run({"analyse", "--help"});
    EXPECT_EQ(analyse.exitCode, 0);
    EXPECT_EQ(analyse.err, "");
    EXPECT_TRUE(analyse.out.starts_with("Usage: quorvel-cli analyse FILE... [options]\n"))
        << analyse.out;
    for (const char* option : {"\n  --lag N ", "\n  --direction ", "\n  --palette ",
                               "\n  --output summary|tsv|csv\n", "\n  -o OUT "})
        EXPECT_NE(analyse.out.find(option), std::string::npos) << option;
    EXPECT_EQ(analyse.out.find("--points"), std::string::npos) << "an option of growth";
    // -h after a file name gives the same text as --help, so the help option is honoured anywhere
    // among the arguments.
    EXPECT_EQ(run({"analyse", "a.txt", "-h"}).out, analyse.out);
}

} // namespace
} // namespace quorvel::cli
