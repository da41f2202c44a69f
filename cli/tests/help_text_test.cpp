// Each command's --help and its section of the man page list exactly the
// options the command line parser takes.

#include "cli/options.h"
#include "cli/tests/tool_run.h"
#include "cli/tests/tsv_table.h"
#include "cli/usage_text.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::cli {
namespace {

using testing::splitString;

// The options a help text lists: the leading words of each line indented by
// two spaces that start with '-' ("  -h, --help  show this text").
std::set<std::string> optionsOfHelp(std::string_view text)
{
    std::set<std::string> options;
    for (const std::string& line : splitString(text, '\n')) {
        if (!line.starts_with("  -"))
            continue;
        for (std::string word : splitString(line.substr(2), ' ')) {
            if (!word.starts_with('-'))
                break;
            if (word.ends_with(','))
                word.pop_back();
            options.insert(word);
        }
    }
    return options;
}

// The options the man page lists in the section ".SS COMMAND": the words
// starting with \- on the line after each .TP ("\-h", "\-\-lag").
std::set<std::string> optionsOfManPage(std::string_view page, std::string_view command)
{
    std::set<std::string> options;
    bool inSection = false;
    bool afterTp = false;
    for (const std::string& line : splitString(page, '\n')) {
        if (line.starts_with(".SS ") || line.starts_with(".SH "))
            inSection = line == ".SS " + std::string(command);
        if (inSection && afterTp) {
            for (std::string word : splitString(line, ' ')) {
                if (!word.starts_with("\\-"))
                    continue;
                std::string option;
                for (std::size_t i = 0; i < word.size(); ++i)
                    if (!(word[i] == '\\' && i + 1 < word.size() && word[i + 1] == '-'))
                        option += word[i];
                options.insert(option);
            }
        }
        afterTp = line == ".TP";
    }
    return options;
}

TEST(HelpText, HelpAndManPageListTheOptionsOfEachCommand)
{
    const std::string page = testing::contentOf(QUORVEL_MAN_PAGE);
    ASSERT_FALSE(page.empty()) << QUORVEL_MAN_PAGE;
    for (const Command command : {Command::Analyse, Command::Growth, Command::Indices}) {
        SCOPED_TRACE(CommandName(command));
        const std::vector<std::string_view> names = OptionNames(command);
        const std::set<std::string> parser(names.begin(), names.end());
        ASSERT_TRUE(parser.contains("--format") && parser.contains("--help")) << names.size();
        EXPECT_EQ(optionsOfHelp(commandHelpText(command)), parser);
        EXPECT_EQ(optionsOfManPage(page, CommandName(command)), parser);
    }
    EXPECT_EQ(optionsOfHelp(overviewText()), (std::set<std::string>{"-h", "--help", "--version"}));
}

} // namespace
} // namespace quorvel::cli
