// Running out of memory while a file is analysed fails that file alone, in
// every command: the failure is injected where the file's text is read, on
// the worker thread that analyses it, as std::bad_alloc.

#include "cli/analyse_command.h"
#include "cli/growth_command.h"
#include "cli/indices_command.h"
#include "cli/tests/tool_run.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quorvel::cli {
namespace {

namespace fs = std::filesystem;
using testing::contentOf;

// Reads a file as the tool would read plain ASCII, but runs out of memory
// on any file named "b.txt".
std::u16string readUnlessB(const fs::path& file, TextEncoding*)
{
    if (file.filename() == "b.txt")
        throw std::bad_alloc();
    return testing::textOfAsciiFile(contentOf(file));
}

struct Outcome
{
    int exitCode;
    std::string out;
    std::string err;
};

// One command, run on the files with -o when `outputPath` is not empty.
using RunCommand =
    std::function<Outcome(const std::vector<std::string>& files, const std::string& outputPath)>;

template <class Options, class Run>
RunCommand commandOf(Options options, std::vector<std::string> Options::*files, Run run)
{
    return [=](const std::vector<std::string>& paths, const std::string& outputPath) {
        Options o = options;
        o.*files = paths;
        o.outputPath = outputPath;
        std::ostringstream out, err;
        const int exitCode = run(o, out, err, readUnlessB);
        return Outcome{exitCode, out.str(), err.str()};
    };
}

class OutOfMemory : public testing::ToolTest
{
};

TEST_F(OutOfMemory, FailsItsFileAloneInEveryCommand)
{
    AnalyseOptions analyse;
    analyse.output = OutputKind::Tsv;
    analyse.lag = {1, "1"};
    const struct
    {
        const char* name;
        RunCommand run;
        bool writesTheRestToOutputFile;
    } commands[] = {
        {"analyse", commandOf(analyse, &AnalyseOptions::files, runAnalyse), false},
        {"growth", commandOf(GrowthOptions(), &GrowthOptions::files, runGrowth), false},
        {"indices", commandOf(IndicesOptions(), &IndicesOptions::paths, runIndices), true},
    };
    const std::string a = write("a.txt", "one two one three");
    const std::string b = write("b.txt", "four five four");
    const std::string c = write("c.txt", "six seven eight six");
    const std::string target = write("out.tsv", "old content");
    const std::set<std::string> names = inputFolderNames();
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        // The table of the other two files, as they give it alone.
        const Outcome others = command.run({a, c}, "");
        ASSERT_EQ(others.exitCode, 0);
        ASSERT_NE(others.out.find(c), std::string::npos);

        const Outcome toStdout = command.run({a, b, c}, "");
        EXPECT_EQ(toStdout.exitCode, 1);
        EXPECT_EQ(toStdout.err, "quorvel-cli: Not enough memory to analyse '" + b + "'\n");
        EXPECT_EQ(toStdout.out, others.out);

        const Outcome toFile = command.run({a, b, c}, target);
        EXPECT_EQ(toFile.exitCode, 1);
        EXPECT_EQ(toFile.err, toStdout.err);
        EXPECT_EQ(toFile.out, "");
        EXPECT_EQ(contentOf(target),
                  command.writesTheRestToOutputFile ? others.out : "old content");
        EXPECT_EQ(inputFolderNames(), names);
        write("out.tsv", "old content");
    }
}

} // namespace
} // namespace quorvel::cli
