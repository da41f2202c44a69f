#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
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

// A test that runs the built quorvel-cli on files in a temporary folder of
// its own, removed afterwards.
class ToolTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `bytes` to the file `name` in the folder of inputs; returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;

    // Runs the tool with `args`; `shellPrefix` (e.g. a ulimit) runs before
    // it in the same shell, and standard output goes to `stdoutPath` when
    // one is given.
    RunResult run(const std::vector<std::string>& args, const std::string& shellPrefix = "",
                  const std::string& stdoutPath = "") const;

    // The names in the folder of inputs and outputs.
    std::set<std::string> inputFolderNames() const;

    std::filesystem::path dir_;
};

} // namespace quorvel::cli::testing
