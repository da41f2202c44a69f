/*
 * Turns the arguments after the program name into a CommandLine. ParseCommandLine takes the
 * command from the first argument, or answers help and --version there, and hands the rest to a
 * CommandParser. The parser walks the arguments once: each non-option becomes a file, and each
 * option is looked up in kOptions to check that it exists, belongs to the command and does or does
 * not take a value, before its value is read after "=" or from the next argument. Each value has a
 * checking function that throws UsageError quoting the argument as typed. Name tables map
 * command-line words to enums both ways, for parsing and for FormatName, DirectionName and
 * CommandName.
 */
#include "cli/options.h"

#include "analysis/parse_integer.h"
#include "textio/utf8_decoder.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

namespace quorvel::cli {

namespace {

// Searched by ParseCommandLine and CommandName; CommandName gives an empty name for a command with
// no row here.
constexpr std::pair<std::string_view, Command> kCommands[] = {
    {"analyse", Command::Analyse},
    {"growth", Command::Growth},
    {"indices", Command::Indices},
};
// Ends both the missing-command and the unknown-command messages, so it has to name the same
// commands as kCommands.
constexpr std::string_view kCommandNames = "the command is 'analyse', 'growth' or 'indices'";

// Lets one valueNamed and one listOfNames serve every table below, whatever enum it maps to.
template <class Value> using NamedValues = std::span<const std::pair<std::string_view, Value>>;

// FormatName searches this by value; a format with no row here is named "standard".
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
// Only the first three colour scales are offered as palettes, under the names kColourScales gives
// them.
constexpr std::pair<std::string_view, ColourScale> kPalettes[] = {
    {kColourScales[0].name, kColourScales[0].scale},
    {kColourScales[1].name, kColourScales[1].scale},
    {kColourScales[2].name, kColourScales[2].scale},
};
// --output takes different words for each command; applyOutput picks one of these three tables by
// command, so "json" is accepted for indices only and "summary" for analyse only.
constexpr std::pair<std::string_view, OutputKind> kOutputs[] = {
    {"summary", OutputKind::Summary},
    {"tsv", OutputKind::Tsv},
    {"csv", OutputKind::Csv},
};
constexpr std::pair<std::string_view, TableKind> kTableKinds[] = {
    {"tsv", TableKind::Tsv},
    {"csv", TableKind::Csv},
};
constexpr std::pair<std::string_view, IndexTableKind> kIndexTableKinds[] = {
    {"tsv", IndexTableKind::Tsv},
    {"csv", IndexTableKind::Csv},
    {"json", IndexTableKind::Json},
};

// "a, b or c" for an error message.
template <class Value> std::string listOfNames(NamedValues<Value> values)
{
    // A separator goes before each name after the first: " or " before the last one, ", " before
    // the others. tsv, csv and json give "tsv, csv or json"; a single name stands alone.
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
    // The first exact, case-sensitive match wins: "TSV" matches nothing, and the error then lists
    // every accepted name.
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
    // ParseInteger takes UTF-16 text, so the argument is decoded first.
    std::u16string lagText = *decodeUtf8(argument, IllFormedUtf8::Replace);
    int32_t lag = 0;
    try {
        lag = ParseInteger(lagText);
    } catch (const NotAnIntegerError&) {
        throw UsageError("'" + std::string(argument) + "' is not a valid integer value for --lag");
    }
    // Both refusals share this text. The minus check that follows skips leading spaces, so " -5"
    // is refused; for an argument of spaces only, min with size() gives an empty view rather than
    // using npos.
    const std::string refused = "--lag must be 1 or more, not '" + std::string(argument) + "'";
    // A minus negates a hex pattern in 32 bits: -0xFFFFFFFF would read as 1.
    if (argument.substr(std::min(argument.find_first_not_of(' '), argument.size()))
            .starts_with('-'))
        throw UsageError(refused);
    if (lag < 1) {
        // Hex is read as a 32-bit pattern: 0xFFFFFFFF is -1, which is worth saying.
        const std::string value = std::to_string(lag);
        // The note appears only when the number's decimal text differs from what was typed: "0"
        // gets none, "00" gets " (read as 0)".
        throw UsageError(refused + (value == argument ? "" : " (read as " + value + ")"));
    }
    return {lag, std::string(argument)};
}

// The number of growth rows: decimal digits, 1 or more. Any value of 32 bits
// or more asks for every sample size, as no text has that many tokens, and
// is kept as the largest 32-bit value.
uint32_t checkedPoints(std::string_view argument)
{
    // Builds the error on demand, so all three refusals quote the same argument.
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
        // Clamping at each digit keeps points at most UINT32_MAX, so points * 10 + 9 stays within
        // 64 bits: "99999999999" ends as 4294967295. "000" reads as 0 and is refused below.
        points = std::min<uint64_t>(points * 10 + static_cast<uint64_t>(c - '0'), UINT32_MAX);
    }
    if (points == 0)
        throw refused();
    return static_cast<uint32_t>(points);
}

// Checked for the first argument and again among the command's arguments.
bool isHelp(std::string_view arg)
{
    return arg == "--help" || arg == "-h";
}

// A count of 1 or more that fits 32 bits, in decimal digits; none otherwise.
std::optional<uint32_t> positive32(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Checked after each digit, so value is at most UINT32_MAX before the next multiply and
        // cannot overflow 64 bits: "4294967296" fails here, and leading zeros are allowed, "007"
        // giving 7.
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value > UINT32_MAX)
            return std::nullopt;
    }
    if (value == 0)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

// --window, --segment, --draws and --jobs.
uint32_t checkedCount(std::string_view option, std::string_view argument)
{
    // Accepts no sign, space or plus: "+4" and " 4" both fail.
    if (const std::optional<uint32_t> value = positive32(argument))
        return *value;
    throw UsageError(std::string(option) + " must be an integer from 1 to 4294967295, not '" +
                     std::string(argument) + "'");
}

// The MTLD threshold: a decimal number strictly between 0 and 1, read
// whatever the locale.
double checkedThreshold(std::string_view argument)
{
    double value = 0;
    const char* end = argument.data() + argument.size();
    // from_chars ignores the locale, so "0.5" is read while "0,5" stops at the comma and is
    // refused because stop is not end.
    const auto [stop, error] = std::from_chars(argument.data(), end, value);
    // The negated range test also refuses NaN, where both comparisons are false; "0", "1" and
    // "inf" fail it as well.
    if (error != std::errc() || stop != end || !(value > 0 && value < 1))
        throw UsageError("--threshold must be a number above 0 and below 1, not '" +
                         std::string(argument) + "'");
    return value;
}

// K/N with 1 <= K <= N, both in decimal digits.
Shard checkedShard(std::string_view argument)
{
    // Only the first slash splits: "2/3" gives K=2 and N=3, while "1/2/3" leaves "2/3" as N, which
    // is not a number. "3/2" and "0/3" are refused.
    const std::size_t slash = argument.find('/');
    if (slash != std::string_view::npos) {
        const std::optional<uint32_t> index = positive32(argument.substr(0, slash));
        const std::optional<uint32_t> count = positive32(argument.substr(slash + 1));
        if (index && count && *index <= *count)
            return {*index, *count};
    }
    throw UsageError("--shard must be K/N, integers with 1 <= K <= N <= 4294967295, not '" +
                     std::string(argument) + "'");
}

// The commands an option applies to, as bits.
constexpr unsigned kAnalyseBit = 1u << static_cast<unsigned>(Command::Analyse);
// Bit n stands for the command whose enum value is n, the same shift that appliesTo uses: Analyse,
// Growth and Indices give 1, 2 and 4, and kEveryCommand is 7.
constexpr unsigned kGrowthBit = 1u << static_cast<unsigned>(Command::Growth);
constexpr unsigned kIndicesBit = 1u << static_cast<unsigned>(Command::Indices);
constexpr unsigned kEveryCommand = kAnalyseBit | kGrowthBit | kIndicesBit;

// takesValue says whether the option reads a value; commands is a mask of the bits above.
struct KnownOption
{
    std::string_view name;
    bool takesValue;
    unsigned commands;
};

// Every option, in the order the help lists them.
constexpr KnownOption kOptions[] = {
    {"--recursive", false, kIndicesBit}, {"--format", true, kEveryCommand},
    {"--lag", true, kAnalyseBit},        {"--direction", true, kAnalyseBit},
    {"--palette", true, kAnalyseBit},    {"--points", true, kGrowthBit},
    {"--window", true, kIndicesBit},     {"--segment", true, kIndicesBit},
    {"--threshold", true, kIndicesBit},  {"--draws", true, kIndicesBit},
    {"--output", true, kEveryCommand},   {"-o", true, kEveryCommand},
    {"--jobs", true, kIndicesBit},       {"--shard", true, kIndicesBit},
    {"-h", false, kEveryCommand},        {"--help", false, kEveryCommand},
};

// Compares whole names, so applyOption must first cut "--lag=5" at "="; gives null for an unknown
// name.
const KnownOption* optionNamed(std::string_view name)
{
    for (const KnownOption& option : kOptions)
        if (option.name == name)
            return &option;
    return nullptr;
}

bool appliesTo(const KnownOption& option, Command command)
{
    // For example, --points carries kGrowthBit, 2; for Indices the bit tested is 4, so the option
    // is refused for indices.
    return (option.commands & (1u << static_cast<unsigned>(command))) != 0;
}

// Walks the arguments after the command.
class CommandParser
{
public:
    // The command is stored at once because files(), format() and outputPath() choose their field
    // by it.
    CommandParser(Command command, std::span<const std::string_view> args) : args_(args)
    {
        result_.command = command;
    }

    CommandLine parse()
    {
        // Set by "--": every later argument is a file, even one that starts with '-'.
        bool onlyFilesFollow = false;
        while (next_ < args_.size()) {
            const std::string_view arg = args_[next_++];
            // A lone "-" is taken as a file name, not as an option.
            if (onlyFilesFollow || !arg.starts_with('-') || arg == "-") {
                files().emplace_back(arg);
            } else if (arg == "--") {
                onlyFilesFollow = true;
            } else if (isHelp(arg)) {
                // Returns at once: options before help have been applied and may already have
                // thrown, those after it are never read, and no FILE is required.
                result_.showHelp = true;
                return std::move(result_);
            } else {
                applyOption(arg);
            }
        }
        // Checked only after every argument, so files may come before, between or after options.
        if (files().empty())
            throw UsageError(command() == Command::Indices
                                 ? "missing PATH: name at least one text file or folder to analyse"
                                 : "missing FILE: name at least one text file to analyse");
        return std::move(result_);
    }

private:
    Command command() const { return *result_.command; }

    // Each of these three switches falls back to Analyse, so a new command needs a case in all of
    // them.
    std::vector<std::string>& files()
    {
        switch (command()) {
        case Command::Growth:
            return result_.growth.files;
        case Command::Indices:
            return result_.indices.paths;
        default:
            return result_.analyse.files;
        }
    }

    InputFormat& format()
    {
        switch (command()) {
        case Command::Growth:
            return result_.growth.format;
        case Command::Indices:
            return result_.indices.format;
        default:
            return result_.analyse.format;
        }
    }

    std::string& outputPath()
    {
        switch (command()) {
        case Command::Growth:
            return result_.growth.outputPath;
        case Command::Indices:
            return result_.indices.outputPath;
        default:
            return result_.analyse.outputPath;
        }
    }

    // "--name value" or "--name=value"; an option of another command is
    // named as such.
    void applyOption(std::string_view arg)
    {
        // Only long options may carry "=": "-o=x" keeps "=" in its name and is refused as unknown.
        // For "--lag=5", equals is 5, the name is "--lag" and the value "5"; "--lag=" gives an
        // empty value.
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
        const std::string_view name = arg.substr(0, equals);
        const KnownOption* option = optionNamed(name);
        if (!option)
            throw UsageError("unknown option '" + std::string(name) + "'");
        if (!appliesTo(*option, command()))
            throw UsageError("option '" + std::string(name) + "' does not apply to '" +
                             std::string(CommandName(command())) + "'");
        // "--recursive=yes" is refused here.
        if (equals != std::string_view::npos && !option->takesValue)
            throw UsageError("option '" + std::string(name) + "' takes no value");
        if (equals != std::string_view::npos)
            attachedValue_ = arg.substr(equals + 1);
        apply(name);
        // Cleared so the next option reads its value from the following argument, not from this
        // one.
        attachedValue_.reset();
    }

    void apply(std::string_view option)
    {
        AnalyseOptions& analyse = result_.analyse;
        IndicesOptions& indices = result_.indices;
        // -o sets the path and --output the kind of output; they are separate options. applyOption
        // has already checked that each name here belongs to the current command, and -h and
        // --help never get here because parse catches them.
        if (option == "--format")
            format() = valueNamed<InputFormat>("format", valueOf(option), kFormats);
        else if (option == "-o")
            outputPath() = outputPathOf(option);
        else if (option == "--output")
            applyOutput(valueOf(option));
        else if (option == "--lag")
            analyse.lag = checkedLag(valueOf(option));
        else if (option == "--direction")
            analyse.direction = valueNamed<Direction>("direction", valueOf(option), kDirections);
        else if (option == "--palette")
            analyse.palette = valueNamed<ColourScale>("palette", valueOf(option), kPalettes);
        else if (option == "--points")
            result_.growth.points = checkedPoints(valueOf(option));
        else if (option == "--recursive")
            indices.recursive = true;
        else if (option == "--window")
            indices.parameters.window = checkedCount(option, valueOf(option));
        else if (option == "--segment")
            indices.parameters.segment = checkedCount(option, valueOf(option));
        else if (option == "--threshold")
            indices.parameters.threshold = checkedThreshold(valueOf(option));
        else if (option == "--draws")
            indices.parameters.draws = checkedCount(option, valueOf(option));
        else if (option == "--jobs")
            indices.jobs = checkedCount(option, valueOf(option));
        else if (option == "--shard")
            indices.shard = checkedShard(valueOf(option));
    }

    // Each command has output values of its own.
    void applyOutput(std::string_view value)
    {
        if (command() == Command::Growth)
            result_.growth.output = valueNamed<TableKind>("output", value, kTableKinds);
        else if (command() == Command::Indices)
            result_.indices.output = valueNamed<IndexTableKind>("output", value, kIndexTableKinds);
        else
            result_.analyse.output = valueNamed<OutputKind>("output", value, kOutputs);
    }

    std::string_view valueOf(std::string_view option)
    {
        if (attachedValue_)
            return *attachedValue_;
        // The next argument is taken whatever it looks like: "--lag -5" hands "-5" to checkedLag,
        // which refuses it as negative.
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
    // The index of the next unread argument; valueOf advances it when an option takes its value
    // from there.
    std::size_t next_ = 0;
    std::optional<std::string_view> attachedValue_; // the value after "=", while applying
    CommandLine result_;
};

} // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> args)
{
    // No arguments at all is an error; it does not show the overview.
    if (args.empty())
        throw UsageError("missing command: try 'quorvel-cli analyse FILE...', "
                         "'quorvel-cli growth FILE...', 'quorvel-cli indices PATH...' or --help");
    const std::string_view command = args.front();
    // Help and --version are recognised only here, as the first argument; after a command,
    // --version is an unknown option because kOptions lacks it.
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
    // Any other leading option, such as "--lag", means the command was left out.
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
    // Used for a format that has no row in kFormats.
    return "standard";
}

std::string_view DirectionName(Direction direction)
{
    for (const auto& [name, value] : kDirections)
        if (value == direction)
            return name;
    // Used for a direction that has no row in kDirections.
    return "forwards";
}

std::string_view CommandName(Command command)
{
    for (const auto& [name, value] : kCommands)
        if (value == command)
            return name;
    return {};
}

std::vector<std::string_view> OptionNames(Command command)
{
    std::vector<std::string_view> names;
    // Walks kOptions in order, so the names keep the help's order: for growth these are --format,
    // --points, --output, -o, -h and --help.
    for (const KnownOption& option : kOptions)
        if (appliesTo(option, command))
            names.push_back(option.name);
    return names;
}

} // namespace quorvel::cli
