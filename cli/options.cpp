#include "cli/options.h"

#include "analysis/parse_integer.h"
#include "textio/utf8_decoder.h"

#include <optional>
#include <utility>

namespace quorvel::cli {

namespace {

constexpr std::string_view kCommand = "analyse";

template <class Value> using NamedValues = std::span<const std::pair<std::string_view, Value>>;

constexpr std::pair<std::string_view, InputFormat> kFormats[] = {
    {"standard", InputFormat::StandardText}, {"arabic", InputFormat::ArabicText},
    {"lines", InputFormat::Lines},           {"spaces", InputFormat::SpaceDelimited},
    {"tabs", InputFormat::TabDelimited},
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

bool isHelp(std::string_view arg)
{
    return arg == "--help" || arg == "-h";
}

// Walks the arguments after the command.
class AnalyseParser
{
public:
    explicit AnalyseParser(std::span<const std::string_view> args) : args_(args) {}

    CommandLine parse()
    {
        CommandLine result;
        bool onlyFilesFollow = false;
        while (next_ < args_.size()) {
            const std::string_view arg = args_[next_++];
            if (onlyFilesFollow || !arg.starts_with('-') || arg == "-") {
                result.analyse.files.emplace_back(arg);
            } else if (arg == "--") {
                onlyFilesFollow = true;
            } else if (isHelp(arg)) {
                result.showHelp = true;
                return result;
            } else {
                applyOption(arg, result.analyse);
            }
        }
        if (result.analyse.files.empty())
            throw UsageError("missing FILE: name at least one text file to analyse");
        return result;
    }

private:
    void applyOption(std::string_view option, AnalyseOptions& options)
    {
        if (option == "--format")
            options.format = valueNamed<InputFormat>("format", valueOf(option), kFormats);
        else if (option == "--lag")
            options.lag = checkedLag(valueOf(option));
        else if (option == "--direction")
            options.direction = valueNamed<Direction>("direction", valueOf(option), kDirections);
        else if (option == "--output")
            options.output = valueNamed<OutputKind>("output", valueOf(option), kOutputs);
        else if (option == "-o")
            options.outputPath = outputPathOf(option);
        else
            throw UsageError("unknown option '" + std::string(option) + "'");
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
};

} // namespace

CommandLine parseCommandLine(std::span<const std::string_view> args)
{
    if (args.empty())
        throw UsageError("missing command: try 'quorvel-cli analyse FILE...' or --help");
    const std::string_view command = args.front();
    if (isHelp(command)) {
        CommandLine help;
        help.showHelp = true;
        return help;
    }
    if (command.starts_with('-'))
        throw UsageError("missing command before '" + std::string(command) +
                         "': the command is 'analyse'");
    if (command != kCommand)
        throw UsageError("unknown command '" + std::string(command) +
                         "': the command is 'analyse'");
    return AnalyseParser(args.subspan(1)).parse();
}

} // namespace quorvel::cli
