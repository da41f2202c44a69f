// quorvel-cli: batch analyses of text files from the command line.

#include "cli/analyse_command.h"
#include "cli/file_batch.h"
#include "cli/growth_command.h"
#include "cli/indices_command.h"
#include "cli/options.h"
#include "cli/standard_descriptors.h"
#include "cli/usage_text.h"

#include <exception>
#include <iostream>
#include <new>
#include <string_view>
#include <vector>

namespace {

using namespace quorvel::cli;

int runCommand(const CommandLine& commandLine)
{
    // The command is dereferenced unchecked: main gets here only after help and --version have
    // returned, the only cases where ParseCommandLine gives no command. Analyse is the default
    // branch.
    switch (*commandLine.command) {
    case Command::Growth:
        return runGrowth(commandLine.growth, std::cout, std::cerr);
    case Command::Indices:
        return runIndices(commandLine.indices, std::cout, std::cerr);
    default:
        return runAnalyse(commandLine.analyse, std::cout, std::cerr);
    }
}

} // namespace

int main(int argc, char** argv)
{
    openClosedStandardDescriptors();
    // Skips argv[0], the program name, since ParseCommandLine expects only the arguments after it.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    CommandLine commandLine;
    try {
        commandLine = ParseCommandLine(args);
    } catch (const UsageError& e) {
        std::cerr << kMessagePrefix << e.what() << '\n';
        return kUsageError;
    }
    // Help comes before version, though the parser never sets both; with a command it prints that
    // command's help, without one the overview.
    if (commandLine.showHelp) {
        if (commandLine.command)
            std::cout << commandHelpText(*commandLine.command);
        else
            std::cout << overviewText();
        return 0;
    }
    if (commandLine.showVersion) {
        std::cout << versionText();
        return 0;
    }
    // The commands report their own failures; this is the last word on any
    // that escapes them, instead of std::terminate.
    try {
        return runCommand(commandLine);
    } catch (const std::bad_alloc&) {
        std::cerr << kMessagePrefix << "Not enough memory\n";
    } catch (const std::exception& e) {
        std::cerr << kMessagePrefix << e.what() << '\n';
    }
    // Reached only after an escaped exception has been reported, so such a failure exits as a
    // failed file, not as a usage error.
    return kFileFailed;
}
