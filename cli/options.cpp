#include "cli/options.h"

#include "analysis/parse_integer.h"
#include "textio/utf8_decoder.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace quorvel::cli {

namespace {

constexpr std::pair<std::string_view, Command> kCommands[] = {
    {"analyse", Command::Analyse},
    {"growth", Command::Growth},
};
constexpr std::string_view kCommandNames = "the command is 'analyse' or 'growth'";

template <class Value> using NamedValues = std::span<const std::pair<std::string_view, Value>>;

constexpr std::pair<std::string_view, InputFormat> kFormats[] = {
    {"standard", InputFormat::StandardText}, {"arabic", InputFormat::ArabicText},
    {"lines", InputFormat::Lines},           {"spaces", InputFormat::SpaceDelimited},
    {"tabs", InputFormat::TabDelimited},     {"unicode", InputFormat::UnicodeWords},
};
constexpr std::pair<std::string_view, Direction> kDirections[] = {
    {"forwards", Direction::Forwards},
    {"backwards", Direction::Backwards},
    {"both", Direction::Both},
};
constexpr std::pair<std::string_view, OutputKind> kOutputs[] = {
    {"tsv", OutputKind::Tsv},
    {"summary", OutputKind::Summary},
};
constexpr std::pair<std::string_view, TableKind> kTableKinds[] = {
    {"tsv", TableKind::Tsv},
    {"csv", TableKind::Csv},
};

// "a, b or c" for an error message.
template <class Value> std::string listOfNames(NamedValues<Value> values)
{
    std::string list;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            list += i + 1 == values.size() ? " or " : ", ";
        list += values[i].first;
    }
    return list;
}

template <class Value>
Value valueNamed(std::string_view what, std::string_view name, NamedValues<Value> values)
{
    for (const auto& [valueName, value] : values)
        if (valueName == name)
            return value;
    throw UsageError("unknown " + std::string(what) + " '" + std::string(name) + "' (expected " +
                     listOfNames(values) + ")");
}

// The lag, read as the window reads its lag edit; fails now, before any file
// is read, when it is no integer or below 1. Whether it is below a file's
// number of tokens is known only once the file is read.
LagOption checkedLag(std::string_view argument)
{
    std::u16string lagText = *decodeUtf8(argument, IllFormedUtf8::Replace);
    int32_t lag = 0;
    try {
        lag = ParseInteger(lagText);
    } catch (const NotAnIntegerError& e) {
        throw UsageError(e.what());
    }
    if (lag < 1) {
        // Hex is read as a 32-bit pattern: 0xFFFFFFFF is -1, which is worth saying.
        const std::string value = std::to_string(lag);
        throw UsageError("--lag must be 1 or more, not '" + std::string(argument) + "'" +
                         (value == argument ? "" : " (read as " + value + ")"));
    }
    return {lag, std::string(argument)};
}

// The number of growth rows: decimal digits, 1 or more. Any value of 32 bits
// or more asks for every sample size, as no text has that many tokens, and
// is kept as the largest 32-bit value.
uint32_t checkedPoints(std::string_view argument)
{
    const auto refused = [&] {
        return UsageError("--points must be an integer, 1 or more, not '" + std::string(argument) +
                          "'");
    };
    if (argument.empty())
        throw refused();
    uint64_t points = 0;
    for (const char c : argument) {
        if (c < '0' || c > '9')
            throw refused();
        points = std::min<uint64_t>(points * 10 + static_cast<uint64_t>(c - '0'), UINT32_MAX);
    }
    if (points == 0)
        throw refused();
    return static_cast<uint32_t>(points);
}

bool isHelp(std::string_view arg)
{
    return arg == "--help" || arg == "-h";
}

// Walks the arguments after the command.
class CommandParser
{
public:
    CommandParser(Command command, std::span<const std::string_view> args) : args_(args)
    {
        result_.command = command;
    }

    CommandLine parse()
    {
        bool onlyFilesFollow = false;
        while (next_ < args_.size()) {
            const std::string_view arg = args_[next_++];
            if (onlyFilesFollow || !arg.starts_with('-') || arg == "-") {
                files().emplace_back(arg);
            } else if (arg == "--") {
                onlyFilesFollow = true;
            } else if (isHelp(arg)) {
                result_.showHelp = true;
                return std::move(result_);
            } else if (!applySharedOption(arg) && !applyOwnOption(arg)) {
                throw UsageError("unknown option '" + std::string(arg) + "'");
            }
        }
        if (files().empty())
            throw UsageError("missing FILE: name at least one text file to analyse");
        return std::move(result_);
    }

private:
    bool growth() const { return result_.command == Command::Growth; }
    std::string_view commandName() const { return growth() ? "growth" : "analyse"; }

    std::vector<std::string>& files()
    {
        return growth() ? result_.growth.files : result_.analyse.files;
    }

    // The options both commands take.
    bool applySharedOption(std::string_view option)
    {
        if (option == "--format") {
            const InputFormat format = valueNamed<InputFormat>("format", valueOf(option), kFormats);
            (growth() ? result_.growth.format : result_.analyse.format) = format;
        } else if (option == "-o") {
            (growth() ? result_.growth.outputPath : result_.analyse.outputPath) =
                outputPathOf(option);
        } else if (option == "--output") {
            if (growth())
                result_.growth.output =
                    valueNamed<TableKind>("output", valueOf(option), kTableKinds);
            else
                result_.analyse.output =
                    valueNamed<OutputKind>("output", valueOf(option), kOutputs);
        } else {
            return false;
        }
        return true;
    }

    // The options of one command; the other command's are named as such.
    bool applyOwnOption(std::string_view option)
    {
        const bool analyseOption = option == "--lag" || option == "--direction";
        const bool growthOption = option == "--points";
        if (!analyseOption && !growthOption)
            return false;
        if (growth() != growthOption)
            throw UsageError("option '" + std::string(option) + "' does not apply to '" +
                             std::string(commandName()) + "'");
        AnalyseOptions& analyse = result_.analyse;
        if (option == "--lag")
            analyse.lag = checkedLag(valueOf(option));
        else if (option == "--direction")
            analyse.direction = valueNamed<Direction>("direction", valueOf(option), kDirections);
        else
            result_.growth.points = checkedPoints(valueOf(option));
        return true;
    }

    std::string_view valueOf(std::string_view option)
    {
        if (next_ >= args_.size())
            throw UsageError("option '" + std::string(option) + "' needs a value");
        return args_[next_++];
    }

    // An empty name would otherwise mean standard output, silently.
    std::string outputPathOf(std::string_view option)
    {
        const std::string_view path = valueOf(option);
        if (path.empty())
            throw UsageError("option '" + std::string(option) + "' needs a file name, not ''");
        return std::string(path);
    }

    std::span<const std::string_view> args_;
    std::size_t next_ = 0;
    CommandLine result_;
};

} // namespace

CommandLine parseCommandLine(std::span<const std::string_view> args)
{
    if (args.empty())
        throw UsageError("missing command: try 'quorvel-cli analyse FILE...', "
                         "'quorvel-cli growth FILE...' or --help");
    const std::string_view command = args.front();
    if (isHelp(command)) {
        CommandLine help;
        help.showHelp = true;
        return help;
    }
    if (command == "--version") {
        CommandLine version;
        version.showVersion = true;
        return version;
    }
    if (command.starts_with('-'))
        throw UsageError("missing command before '" + std::string(command) +
                         "': " + std::string(kCommandNames));
    for (const auto& [name, value] : kCommands)
        if (command == name)
            return CommandParser(value, args.subspan(1)).parse();
    throw UsageError("unknown command '" + std::string(command) +
                     "': " + std::string(kCommandNames));
}

std::string_view FormatName(InputFormat format)
{
    for (const auto& [name, value] : kFormats)
        if (value == format)
            return name;
    return "standard";
}

} // namespace quorvel::cli
