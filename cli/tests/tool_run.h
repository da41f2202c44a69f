#pragma once

#include "textio/tests/test_folder.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace quorvel::cli::testing {

// What one run of the built tool gave.
struct RunResult
{
    int exitCode;
    std::string out;
    std::string err;
};

std::string contentOf(const std::filesystem::path& file);

// `s` in single quotes for the shell.
std::string shellQuoted(const std::string& s);

// The text the engine gets from a plain ASCII file as the tool reads it:
// every LF a paragraph break, which the engine takes as CR LF. A CR or a
// byte beyond ASCII fails the test, and the text ends before it.
std::u16string textOfAsciiFile(std::string_view bytes);

// A test that runs the built quorvel-cli on files in a temporary folder of
// its own, removed afterwards.
class ToolTest : public quorvel::testing::TestFolder
{
protected:
    void SetUp() override;

    // Writes `bytes` to the file `name` in the folder of inputs, making the
    // folders it names; returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;

    // Runs the tool with `args`; `shellPrefix` (e.g. a ulimit) runs before
    // it in the same shell, and standard output goes to `stdoutPath` when
    // one is given.
    RunResult run(const std::vector<std::string>& args, const std::string& shellPrefix = "",
                  const std::string& stdoutPath = "") const;

    // The names in the folder of inputs and outputs.
    std::set<std::string> inputFolderNames() const;

    // Waits up to 20 seconds for the folder of inputs to hold `count` names;
    // whether it came to.
    bool waitForInputFolderNames(std::size_t count) const;
};

// Starts the built tool with `args`, without a shell, with SIGINT and SIGTERM
// at their default actions and standard output and error on /dev/null; each
// descriptor in `closed` is closed instead. Returns its process id, or -1.
pid_t spawnTool(const std::vector<std::string>& args, const std::vector<int>& closed = {});

// Waits for the process to end; its wait status.
int waitFor(pid_t pid);

// A text of 200,000 words, on which analyse with --lag 199999 is busy for
// minutes.
std::string longText();

} // namespace quorvel::cli::testing
