// Runs the built quorvel-cli executable on small files in a temporary folder.

#include "tsv_table.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quorvel::cli {
namespace {

namespace fs = std::filesystem;
using testing::analyseToTsv;

// What one run of the tool gave.
struct RunResult
{
    int exitCode;
    std::string out;
    std::string err;
};

std::string shellQuoted(const std::string& s)
{
    std::string quoted = "'";
    for (const char c : s)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Appends a space, `prefix` and `word` quoted for the shell.
void appendWord(std::string& command, std::string_view prefix, const std::string& word)
{
    command += ' ';
    command += prefix;
    command += shellQuoted(word);
}

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class QuorvelCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
               ("quorvel-cli-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "in");
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        const fs::path file = dir_ / "in" / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

    RunResult run(const std::vector<std::string>& args) const
    {
        std::string command = shellQuoted(QUORVEL_CLI_EXECUTABLE);
        for (const std::string& arg : args)
            appendWord(command, "", arg);
        const fs::path out = dir_ / "stdout";
        const fs::path err = dir_ / "stderr";
        appendWord(command, ">", out.string());
        appendWord(command, "2>", err.string());
        const int status = std::system(command.c_str());
        const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return {exitCode, contentOf(out), contentOf(err)};
    }

    // The names in the folder of inputs and outputs.
    std::set<std::string> inputFolderNames() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_ / "in"))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path dir_;
};

// The tool must give what the library gives for the same text and options.
std::string expectedTsv(std::u16string_view text, int format, std::u16string_view lag,
                        Direction direction)
{
    Analysis a;
    return analyseToTsv(a, text, format, lag, direction);
}

TEST_F(QuorvelCli, TsvOfOneFileMatchesTheLibrary)
{
    const std::string file = write("one.txt", "the cat\nsaw the\r\ndog and the cat\r");
    const RunResult r = run({"analyse", file, "--format", "standard", "--lag", "2", "--direction",
                             "both", "--output", "tsv"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, expectedTsv(u"the cat\r\nsaw the\r\ndog and the cat\r\n", StandardText, u"2",
                                 Direction::Both));
}

TEST_F(QuorvelCli, SeveralFilesInTheOrderGiven)
{
    const std::vector<std::pair<std::string, std::u16string>> files = {
        {"b.txt", u"b a b a b c"}, {"a.txt", u"x y z x"}, {"c.txt", u"one two one two two"}};
    std::vector<std::string> args = {"analyse", "--format", "spaces", "--output", "tsv"};
    std::string expected;
    for (const auto& [name, text] : files) {
        const std::string path = write(name, std::string(text.begin(), text.end()));
        args.push_back(path);
        expected +=
            "# file=" + path + "\n" + expectedTsv(text, SpaceDelimited, u"10", Direction::Forwards);
    }
    const RunResult r = run(args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, expected);
}

TEST_F(QuorvelCli, SummaryByDefault)
{
    const std::string file = write("s.txt", "a b a c");
    const RunResult r = run({"analyse", "--format", "spaces", file});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out.starts_with(file + "\n  tokens 4, types 3, spectrum classes 2\n")) << r.out;
}

TEST_F(QuorvelCli, LagOfZeroIsComputedNotRefused)
{
    const std::string file = write("z.txt", "a b a c");
    const RunResult r =
        run({"analyse", "--format", "spaces", "--lag", "0", "--output", "tsv", file});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, expectedTsv(u"a b a c", SpaceDelimited, u"0", Direction::Forwards));
}

TEST_F(QuorvelCli, OutputFileReplacedOnlyWhenComplete)
{
    const std::string file = write("t.txt", "a b a c");
    const std::string target = (dir_ / "in" / "result.tsv").string();
    write("result.tsv", "old content");

    const RunResult failed =
        run({"analyse", "--output", "tsv", file, (dir_ / "missing.txt").string(), "-o", target});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(contentOf(target), "old content");
    EXPECT_EQ(inputFolderNames(), (std::set<std::string>{"t.txt", "result.tsv"}));

    const RunResult done =
        run({"analyse", "--format", "spaces", "--output", "tsv", file, "-o", target});
    EXPECT_EQ(done.exitCode, 0);
    EXPECT_EQ(done.out, "");
    EXPECT_EQ(contentOf(target),
              expectedTsv(u"a b a c", SpaceDelimited, u"10", Direction::Forwards));
    EXPECT_EQ(inputFolderNames(), (std::set<std::string>{"t.txt", "result.tsv"}));
}

TEST_F(QuorvelCli, MissingFileIsNamed)
{
    const std::string missing = (dir_ / "nowhere.txt").string();
    const RunResult r = run({"analyse", missing});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(r.err, "quorvel-cli: Cannot open '" + missing + "': No such file or directory\n");
}

TEST_F(QuorvelCli, Windows1252FileIsReadWithAWarning)
{
    const std::string file = write("latin.txt", "caf\xE9 cr\xE8me");
    const RunResult r = run({"analyse", "--format", "spaces", "--output", "tsv", file});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err,
              "quorvel-cli: warning: '" + file + "' is not valid UTF-8; read as Windows-1252\n");
    EXPECT_EQ(r.out,
              expectedTsv(u"caf\u00E9 cr\u00E8me", SpaceDelimited, u"10", Direction::Forwards));
}

// Command lines that must fail before any file is read.
struct RefusedCase
{
    std::vector<std::string> args;
    std::string err;
};

TEST_F(QuorvelCli, RefusedCommandLines)
{
    const std::string missing = (dir_ / "nowhere.txt").string();
    const std::vector<RefusedCase> cases = {
        {{"analyse", "--lag", "abc", missing},
         "quorvel-cli: ''abc'' is not a valid integer value.\n"},
        {{"analyse", missing, "--lag", "24 "},
         "quorvel-cli: ''24 '' is not a valid integer value.\n"},
        {{"analyse", "--bogus", missing}, "quorvel-cli: unknown option '--bogus'\n"},
        {{"analyse", "--direction", "sideways", missing},
         "quorvel-cli: unknown direction 'sideways' (expected forwards, backwards or both)\n"},
        {{"analyse"}, "quorvel-cli: missing FILE: name at least one text file to analyse\n"},
        {{}, "quorvel-cli: missing command: try 'quorvel-cli analyse FILE...' or --help\n"},
    };
    for (const RefusedCase& c : cases) {
        const RunResult r = run(c.args);
        EXPECT_NE(r.exitCode, 0) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(QuorvelCli, HelpPrintsUsage)
{
    const RunResult r = run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.starts_with("Usage: quorvel-cli analyse FILE...")) << r.out;
    EXPECT_EQ(r.err, "");
}

} // namespace
} // namespace quorvel::cli
