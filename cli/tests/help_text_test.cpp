// The command-line reference has one source, the help texts of
// cli/usage_text.cpp. docs/cli.md holds each of them verbatim, and the man
// page lists exactly the options the parser takes, each described first in
// the help's own words.

#include "cli/options.h"
#include "cli/tests/tool_run.h"
#include "cli/tests/tsv_table.h"
#include "cli/usage_text.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::cli {
namespace {

using testing::contentOf;
using testing::splitString;

// Each option a text describes (both "-h" and "--help" for "-h, --help")
// with its description, its words separated by single spaces.
using OptionDescriptions = std::map<std::string, std::string>;

// `text` with every run of spaces and line ends made one space, and none at
// either end.
std::string normalizedSpaces(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t';
        if (!space)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The leading words of `text` that start with '-', without a trailing comma:
// the options a help line or a man page tag names.
std::vector<std::string> leadingOptions(std::string_view text)
{
    std::vector<std::string> options;
    for (std::string word : splitString(text, ' ')) {
        if (!word.starts_with('-'))
            break;
        if (word.ends_with(','))
            word.pop_back();
        options.push_back(word);
    }
    return options;
}

// Gathers the options of one entry (a help line, a man page tag) and the
// words of its description, and files them when the entry ends.
struct OptionEntries
{
    OptionDescriptions options;
    std::vector<std::string> current;
    std::string description;

    void finish()
    {
        for (const std::string& option : current)
            options[option] = normalizedSpaces(description);
        current.clear();
        description.clear();
    }
};

// The options of a help text: in the indented block after "Options:", the
// lines that start with '-' ("  -o OUT             write the output to OUT
// ..."), each followed by the lines of its description, which start at
// column 21.
OptionDescriptions optionsOfHelp(std::string_view text)
{
    constexpr std::size_t kDescriptionColumn = 21;
    OptionEntries entries;
    auto& [options, current, description] = entries;
    bool inOptions = false;
    for (const std::string& line : splitString(text, '\n')) {
        if (!line.starts_with(' '))
            inOptions = line == "Options:";
        if (inOptions && line.starts_with("  -")) {
            entries.finish();
            current = leadingOptions(line.substr(2));
            const std::size_t gap = line.find("  ", 2);
            if (gap != std::string::npos)
                description = line.substr(gap);
        } else if (inOptions && !current.empty() &&
                   line.find_first_not_of(' ') == kDescriptionColumn) {
            description += ' ' + line;
        } else {
            entries.finish();
        }
    }
    entries.finish();
    return options;
}

// The arguments of a roff request line, split at spaces outside double
// quotes.
std::vector<std::string> roffArguments(std::string_view line)
{
    std::vector<std::string> arguments;
    std::string argument;
    bool quoted = false;
    bool any = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any)
                arguments.push_back(argument);
            argument.clear();
            any = false;
        } else {
            argument += c;
            any = true;
        }
    }
    if (any)
        arguments.push_back(argument);
    return arguments;
}

// What a line of the man page shows a reader: the arguments of a font
// request (.B, .BR, .BI, ...) joined as groff joins them, and the escapes
// the page uses replaced by their characters.
std::string textOfRoffLine(std::string_view line)
{
    std::string text(line);
    if (line.starts_with('.')) {
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos)
            return "";
        const bool alternating = space == 3; // .BR, .IR, .RI, ...
        text.clear();
        for (const std::string& argument : roffArguments(line.substr(space + 1))) {
            if (!alternating && !text.empty())
                text += ' ';
            text += argument;
        }
    }
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            shown += text[i];
        } else if (text.compare(i, 4, "\\(dq") == 0) {
            shown += '"';
            i += 3;
        } else {
            const char escaped = text[++i];
            if (escaped == '-')
                shown += '-';
            else if (escaped == 'e')
                shown += '\\';
            else if (escaped != '^' && escaped != '&')
                shown += std::string("\\") + escaped;
        }
    }
    return shown;
}

// The options of the man page's section ".SS COMMAND": the tag on the line
// after each .TP and the text of the paragraph under it.
OptionDescriptions optionsOfManPage(std::string_view page, std::string_view command)
{
    OptionEntries entries;
    auto& [options, current, description] = entries;
    bool inSection = false;
    bool afterTp = false;
    for (const std::string& line : splitString(page, '\n')) {
        const bool paragraph =
            line == ".TP" || line == ".PP" || line.starts_with(".SS ") || line.starts_with(".SH ");
        if (paragraph)
            entries.finish();
        if (line.starts_with(".SS ") || line.starts_with(".SH "))
            inSection = line == ".SS " + std::string(command);
        if (inSection && afterTp)
            current = leadingOptions(textOfRoffLine(line));
        else if (inSection && !paragraph)
            description += ' ' + textOfRoffLine(line);
        afterTp = line == ".TP";
    }
    entries.finish();
    return options;
}

std::set<std::string> keysOf(const OptionDescriptions& options)
{
    std::set<std::string> keys;
    for (const auto& [option, description] : options)
        keys.insert(option);
    return keys;
}

TEST(HelpText, HelpAndManPageListTheOptionsOfEachCommand)
{
    const std::string page = contentOf(QUORVEL_MAN_PAGE);
    ASSERT_FALSE(page.empty()) << QUORVEL_MAN_PAGE;
    for (const Command command : {Command::Analyse, Command::Growth, Command::Indices}) {
        SCOPED_TRACE(CommandName(command));
        const std::vector<std::string_view> names = OptionNames(command);
        const std::set<std::string> parser(names.begin(), names.end());
        ASSERT_TRUE(parser.contains("--format") && parser.contains("--help")) << names.size();
        EXPECT_EQ(keysOf(optionsOfHelp(commandHelpText(command))), parser);
        EXPECT_EQ(keysOf(optionsOfManPage(page, CommandName(command))), parser);
    }
    EXPECT_EQ(keysOf(optionsOfHelp(overviewText())),
              (std::set<std::string>{"-h", "--help", "--version"}));
}

// The two readers the checks rest on, on small pieces of help and man page:
// what they take as an option's description and what they leave out.
TEST(HelpText, OptionDescriptionsAreReadAsShown)
{
    const OptionDescriptions help = optionsOfHelp("Options:\n"
                                                  "  --format a|b\n"
                                                  "                     how the text\n"
                                                  "                     is cut\n"
                                                  "  -o OUT             write it,   all\n"
                                                  "  -h, --help         show this\n"
                                                  "An option's value follows it.\n"
                                                  "                     not a description\n"
                                                  "  --shard K/N keeps some files: a note\n");
    EXPECT_EQ(help, (OptionDescriptions{{"--format", "how the text is cut"},
                                        {"-o", "write it, all"},
                                        {"-h", "show this"},
                                        {"--help", "show this"}}));

    const OptionDescriptions man = optionsOfManPage(".SS analyse\n"
                                                    ".TP\n"
                                                    ".BI \\-o \" OUT\"\n"
                                                    "write to\n"
                                                    ".I OUT\n"
                                                    "(see\n"
                                                    ".BR \"OUTPUT FILES\" ).\n"
                                                    ".TP\n"
                                                    ".BR \\-h \", \" \\-\\-help\n"
                                                    "a \\(dq\\e\\-\\&\\^x\\(dq\n"
                                                    ".PP\n"
                                                    "after the options\n"
                                                    ".SS growth\n"
                                                    ".TP\n"
                                                    ".B \\-\\-points\n"
                                                    "other\n",
                                                    "analyse");
    EXPECT_EQ(man, (OptionDescriptions{{"-o", "write to OUT (see OUTPUT FILES)."},
                                       {"-h", "a \"\\-x\""},
                                       {"--help", "a \"\\-x\""}}));
}

TEST(HelpText, ManPageDescribesEachOptionInTheHelpsWords)
{
    const std::string page = contentOf(QUORVEL_MAN_PAGE);
    ASSERT_FALSE(page.empty()) << QUORVEL_MAN_PAGE;
    for (const Command command : {Command::Analyse, Command::Growth, Command::Indices}) {
        const OptionDescriptions man = optionsOfManPage(page, CommandName(command));
        for (const auto& [option, description] : optionsOfHelp(commandHelpText(command))) {
            SCOPED_TRACE(std::string(CommandName(command)) + " " + option);
            ASSERT_FALSE(description.empty());
            const auto entry = man.find(option);
            ASSERT_NE(entry, man.end());
            EXPECT_TRUE(entry->second.starts_with(description))
                << "help: " << description << "\nman:  " << entry->second;
        }
    }
}

// The fenced block after the line "<!-- help: NAME -->" in the Markdown
// `text`, each of its lines ending in a line end; empty when there is none.
std::string helpBlock(std::string_view text, std::string_view name)
{
    const std::string marker = "<!-- help: " + std::string(name) + " -->\n";
    const std::size_t at = text.find(marker);
    if (at == std::string_view::npos)
        return "";
    const std::string_view fence = "```text\n";
    const std::size_t open = text.find(fence, at + marker.size());
    if (open != at + marker.size())
        return "";
    const std::size_t start = open + fence.size();
    const std::size_t close = text.find("\n```\n", start);
    if (close == std::string_view::npos)
        return "";
    return std::string(text.substr(start, close + 1 - start));
}

class CliReference : public testing::ToolTest
{
};

// docs/cli.md holds the overview and each command's help as the tool prints
// them: the command's own part, then the part every command shares.
TEST_F(CliReference, HoldsEveryHelpTextVerbatim)
{
    const std::string reference = contentOf(QUORVEL_CLI_REFERENCE);
    ASSERT_FALSE(reference.empty()) << QUORVEL_CLI_REFERENCE;
    const std::string shared = helpBlock(reference, "every command");
    ASSERT_FALSE(shared.empty()) << "no <!-- help: every command --> block";

    const testing::RunResult overview = run({"--help"});
    EXPECT_EQ(overview.exitCode, 0);
    EXPECT_EQ(helpBlock(reference, "overview"), overview.out);
    for (const Command command : {Command::Analyse, Command::Growth, Command::Indices}) {
        const std::string name(CommandName(command));
        SCOPED_TRACE(name);
        const testing::RunResult help = run({name, "--help"});
        EXPECT_EQ(help.exitCode, 0);
        const std::string own = helpBlock(reference, name);
        ASSERT_FALSE(own.empty()) << "no <!-- help: " << name << " --> block";
        EXPECT_EQ(own + "\n" + shared, help.out);
    }
}

} // namespace
} // namespace quorvel::cli
