// The built tool at the edges of its process: started without standard
// error, unable to start a thread, killed while writing -o.

#include "cli/tests/tool_run.h"

#include <cctype>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quorvel::cli {
namespace {

namespace fs = std::filesystem;
using testing::contentOf;
using testing::RunResult;
using testing::shellQuoted;

class ToolProcess : public testing::ToolTest
{
};

bool exitedWith(int status, int code)
{
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

// With standard error closed, the -o file's temporary would take descriptor
// 2 and the warnings would go into the output. The tool opens /dev/null
// there first.
TEST_F(ToolProcess, ClosedStandardErrorKeepsWarningsOutOfTheOutputFile)
{
    const std::string latin = write("latin.txt", "caf\xE9 cr\xE8me caf\xE9"); // warned of
    const std::string plain = write("plain.txt", "a b a c");
    const struct
    {
        std::vector<std::string> args;
        std::string output;
    } cases[] = {
        {{"analyse", "--output", "tsv", "--lag", "1", latin, plain}, "out.tsv"},
        {{"growth", latin, plain}, "out.tsv"},
        {{"indices", "--output", "json", latin, plain}, "out.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const RunResult open = run(c.args);
        ASSERT_EQ(open.exitCode, 0);
        ASSERT_NE(open.err.find("warning"), std::string::npos) << open.err;

        const std::string target = (dir_ / "in" / c.output).string();
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", target});
        for (const std::vector<int>& closed : {std::vector<int>{2}, std::vector<int>{0, 1, 2}}) {
            SCOPED_TRACE(closed.size());
            const pid_t pid = testing::spawnTool(args, closed);
            ASSERT_GT(pid, 0);
            EXPECT_TRUE(exitedWith(testing::waitFor(pid), 0));
            EXPECT_EQ(contentOf(target), open.out);
            fs::remove(target);
        }
    }
}

// A thread that cannot start (out of threads, or of address space for its
// stack) ends the run with a message and exit status 1: the workers that did
// start are stopped, the -o file keeps its old content and no temporary file
// is left. The thread is made to fail by a preloaded library.
TEST_F(ToolProcess, ThreadThatCannotStartIsAnErrorNotAnAbort)
{
    std::vector<std::string> files;
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        files.push_back(write(name, std::string("one two one ") + name));
    const std::string target = write("out.tsv", "old content");
    const std::set<std::string> names = inputFolderNames();
    const auto failingStart = [](int n) {
        return "LD_PRELOAD=" + shellQuoted(QUORVEL_FAIL_THREAD_START_LIBRARY) +
               " QUORVEL_FAIL_THREAD_START=" + std::to_string(n) + " ";
    };
    const struct
    {
        std::vector<std::string> args;
        int failingThread;
        std::string err;
    } cases[] = {
        {{"indices", "--jobs", "4"},
         3,
         "quorvel-cli: Cannot start thread 3 of 4: Resource temporarily unavailable; try a lower "
         "--jobs\n"},
        {{"indices", "--jobs", "4"},
         1,
         "quorvel-cli: Cannot start thread 1 of 4: Resource temporarily unavailable; try a lower "
         "--jobs\n"},
        // analyse and growth run a thread per core: the first is made to fail.
        {{"analyse", "--lag", "1"}, 1, "quorvel-cli: Cannot start thread 1 of "},
        {{"growth"}, 1, "quorvel-cli: Cannot start thread 1 of "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + std::to_string(c.failingThread));
        std::vector<std::string> args = c.args;
        args.insert(args.end(), files.begin(), files.end());
        args.insert(args.end(), {"-o", target});
        const RunResult r = run(args, failingStart(c.failingThread));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.starts_with(c.err)) << r.err;
        EXPECT_TRUE(r.err.ends_with("Resource temporarily unavailable\n") ||
                    r.err.ends_with("--jobs\n"))
            << r.err;
        EXPECT_EQ(contentOf(target), "old content");
        EXPECT_EQ(inputFolderNames(), names);
    }
    // The library fails nothing it is not asked to.
    std::vector<std::string> args = {"indices", "--jobs", "4"};
    args.insert(args.end(), files.begin(), files.end());
    EXPECT_EQ(run(args, failingStart(5)).exitCode, 0);
}

// This machine's name as temporaries carry it; empty when it holds anything
// that the name would have to change.
std::string plainHostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    for (const char* c = name; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c)) && *c != '.' && *c != '-' && *c != '_')
            return {};
    return name;
}

// The id of a process that has ended.
pid_t endedProcess()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    testing::waitFor(pid);
    return pid;
}

// A run killed outright (SIGKILL, which nothing can catch) leaves its
// temporary file; the next run writing the same file removes it.
TEST_F(ToolProcess, TemporaryOfAKilledRunIsRemovedByTheNextRun)
{
    const std::string host = plainHostName();
    if (host.empty())
        GTEST_SKIP() << "the host name needs changing in file names";
    const std::string file = write("long.txt", testing::longText());
    const std::string target = write("result.tsv", "old content");
    const pid_t pid = testing::spawnTool({"analyse", "--lag", "199999", file, "-o", target});
    ASSERT_GT(pid, 0);
    const bool temporarySeen = waitForInputFolderNames(3);
    ::kill(pid, SIGKILL);
    testing::waitFor(pid);
    ASSERT_TRUE(temporarySeen);
    const std::string temporary =
        ".result.tsv.quorvel-" + host + "-" + std::to_string(pid) + ".tmp";
    EXPECT_EQ(inputFolderNames(), (std::set<std::string>{"long.txt", "result.tsv", temporary}));

    const std::string small = write("small.txt", "a b a c");
    const RunResult next = run({"analyse", "--output", "tsv", "--lag", "1", small, "-o", target});
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_EQ(inputFolderNames(), (std::set<std::string>{"long.txt", "result.tsv", "small.txt"}));
    EXPECT_EQ(contentOf(target), run({"analyse", "--output", "tsv", "--lag", "1", small}).out);
}

// Only temporaries of the same file, from this machine, whose process has
// ended are removed: never a live run's, another machine's on a shared
// folder, another file's, nor anything else.
TEST_F(ToolProcess, OnlyTemporariesOfEndedRunsOfTheSameFileAreRemoved)
{
    const std::string host = plainHostName();
    if (host.empty())
        GTEST_SKIP() << "the host name needs changing in file names";
    const std::string ended = std::to_string(endedProcess());
    const std::string live = std::to_string(::getpid()); // this test's own process
    const std::string stale = ".out.tsv.quorvel-" + host + "-" + ended + ".tmp";
    const std::set<std::string> kept = {
        ".out.tsv.quorvel-" + host + "-" + live + ".tmp",
        ".out.tsv.quorvel-" + host + "x-" + ended + ".tmp", // another machine
        ".other.tsv.quorvel-" + host + "-" + ended + ".tmp",
        ".out.tsv.quorvel-" + host + "-" + ended + ".tmp.bak",
        ".out.tsv.quorvel-" + host + "-12x.tmp",
        ".out.tsv.a1B2c3",
        "in.txt",
    };
    for (const std::string& name : kept)
        write(name, "kept");
    write(stale, "stale");
    const std::string input = (dir_ / "in" / "in.txt").string();
    const RunResult r = run({"growth", input, "-o", (dir_ / "in" / "out.tsv").string()});
    EXPECT_EQ(r.exitCode, 0);
    std::set<std::string> expected = kept;
    expected.insert("out.tsv");
    EXPECT_EQ(inputFolderNames(), expected);
}

} // namespace
} // namespace quorvel::cli
