/*
 * Helpers for tests that run the built command-line tool as a separate process. ToolTest::run
 * builds a shell command with every word single-quoted, sends standard output and error to files,
 * runs it with std::system and reads those files back into a RunResult. spawnTool starts the tool
 * directly with posix_spawn and returns its process id, and waitFor reaps it. SetUp must run
 * before write, run, inputFolderNames or waitForInputFolderNames, because it creates the "in"
 * folder they use.
 */
#include "cli/tests/tool_run.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quorvel::cli::testing {

namespace fs = std::filesystem;

// Each single quote closes the quote, adds an escaped quote and reopens it, so it's becomes
// 'it'\''s'. Every other byte is left as it is, because the shell expands nothing inside single
// quotes.
std::string shellQuoted(const std::string& s)
{
    std::string quoted = "'";
    for (const char c : s)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

namespace {

// Appends a space, `prefix` and `word` quoted for the shell.
void appendWord(std::string& command, std::string_view prefix, const std::string& word)
{
    command += ' ';
    command += prefix;
    command += shellQuoted(word);
}

} // namespace

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // Reads every byte unchanged. A file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::u16string textOfAsciiFile(std::string_view bytes)
{
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || static_cast<unsigned char>(c) >= 0x80) {
            ADD_FAILURE() << "not plain ASCII at byte " << i;
            return text;
        }
        // Each LF becomes CR LF, so "a\nb" gives u"a\r\nb".
        if (c == '\n')
            text += u'\r';
        text += static_cast<char16_t>(c);
    }
    return text;
}

void ToolTest::SetUp()
{
    TestFolder::SetUp();
    fs::create_directories(dir_ / "in");
}

std::string ToolTest::write(const std::string& name, const std::string& bytes) const
{
    return TestFolder::write(fs::path("in") / name, bytes).string();
}

RunResult ToolTest::run(const std::vector<std::string>& args, const std::string& shellPrefix,
                        const std::string& stdoutPath) const
{
    std::string command = shellPrefix + shellQuoted(QUORVEL_CLI_EXECUTABLE);
    for (const std::string& arg : args)
        appendWord(command, "", arg);
    // When `stdoutPath` is given, the output is not read back, and RunResult.out stays empty.
    const fs::path out = stdoutPath.empty() ? dir_ / "stdout" : fs::path(stdoutPath);
    const fs::path err = dir_ / "stderr";
    appendWord(command, ">", out.string());
    appendWord(command, "2>", err.string());
    const int status = std::system(command.c_str());
    // A run that did not end by exiting gets -1, for example when the shell was killed by a
    // signal.
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return {exitCode, stdoutPath.empty() ? contentOf(out) : "", contentOf(err)};
}

bool ToolTest::waitForInputFolderNames(std::size_t count) const
{
    // Polls every 20 ms until the count is reached or the deadline passes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (inputFolderNames().size() < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Counts again after the loop, so a count reached just at the deadline still succeeds.
    return inputFolderNames().size() >= count;
}

pid_t spawnTool(const std::vector<std::string>& args, const std::vector<int>& closed)
{
    std::vector<std::string> all = {QUORVEL_CLI_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into `all`, so `all` must outlive posix_spawn.
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Stdout and stderr go to /dev/null unless listed in `closed`; listed ones are closed in the
    // child instead.
    for (const int fd : {1, 2})
        if (std::find(closed.begin(), closed.end(), fd) == closed.end())
            posix_spawn_file_actions_addopen(&files, fd, "/dev/null", O_WRONLY, 0);
    for (const int fd : closed)
        posix_spawn_file_actions_addclose(&files, fd);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    // Signals ignored by the test process would stay ignored across exec, so the child gets
    // default actions for these two.
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so argv[0] must be a usable path.
    if (posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

int waitFor(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

std::string longText()
{
    std::string words;
    for (int i = 0; i < 200000; ++i) {
        words += 'w';
        // Maps i % 5000 into 0..4998, so there are at most 4999 distinct words, repeating every
        // 5000; i=1 gives 7919 % 4999 = 2920, "w2920".
        words += std::to_string(i % 5000 * 7919 % 4999);
        words += ' ';
    }
    return words;
}

std::set<std::string> ToolTest::inputFolderNames() const
{
    std::set<std::string> names;
    // Only direct entries are listed, sorted and unique. A missing folder makes the iterator
    // throw.
    for (const auto& entry : fs::directory_iterator(dir_ / "in"))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace quorvel::cli::testing
