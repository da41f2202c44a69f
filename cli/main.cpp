// quorvel-cli: batch analyses of text files from the command line.

#include "cli/analyse_command.h"
#include "cli/growth_command.h"
#include "cli/indices_command.h"
#include "cli/options.h"
#include "cli/usage_text.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    using namespace quorvel::cli;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    CommandLine commandLine;
    try {
        commandLine = parseCommandLine(args);
    } catch (const UsageError& e) {
        std::cerr << "quorvel-cli: " << e.what() << '\n';
        return 2;
    }
    if (commandLine.showHelp) {
        std::cout << usageText();
        return 0;
    }
    if (commandLine.showVersion) {
        std::cout << versionText();
        return 0;
    }
    if (commandLine.command == Command::Growth)
        return runGrowth(commandLine.growth, std::cout, std::cerr);
    if (commandLine.command == Command::Indices)
        return runIndices(commandLine.indices, std::cout, std::cerr);
    return runAnalyse(commandLine.analyse, std::cout, std::cerr);
}
