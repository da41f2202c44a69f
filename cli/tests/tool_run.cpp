#include "cli/tests/tool_run.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/wait.h>

namespace quorvel::cli::testing {

namespace fs = std::filesystem;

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
    const fs::path out = stdoutPath.empty() ? dir_ / "stdout" : fs::path(stdoutPath);
    const fs::path err = dir_ / "stderr";
    appendWord(command, ">", out.string());
    appendWord(command, "2>", err.string());
    const int status = std::system(command.c_str());
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return {exitCode, stdoutPath.empty() ? contentOf(out) : "", contentOf(err)};
}

std::set<std::string> ToolTest::inputFolderNames() const
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_ / "in"))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace quorvel::cli::testing
