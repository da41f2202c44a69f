#pragma once

#include "analysis/direction.h"
#include "analysis/segmentation.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::cli {

// A command line that cannot be run; what() is the one-line reason.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The form of the output.
enum class OutputKind
{
    Summary, // a short block of figures per file
    Tsv,     // one line per token, for further processing
};

// The --lag value, 1 or more, and the argument it was read from, which error
// messages quote.
struct LagOption
{
    int32_t value = 10;
    std::string asTyped = "10";
    bool operator==(const LagOption&) const = default;
};

// What `quorvel-cli analyse` was asked to do.
struct AnalyseOptions
{
    std::vector<std::string> files;
    InputFormat format = InputFormat::StandardText;
    LagOption lag;
    Direction direction = Direction::Forwards;
    OutputKind output = OutputKind::Summary;
    std::string outputPath; // empty: standard output
};

// A parsed command line: either a request for help or an analysis to run.
struct CommandLine
{
    bool showHelp = false;
    AnalyseOptions analyse;
};

// Parses the arguments after the program name. Throws UsageError for a
// missing command or FILE, an unknown option or value, an option without its
// value, an empty -o, a lag text that is not an integer (with the engine's
// message) and a lag below 1.
CommandLine parseCommandLine(std::span<const std::string_view> args);

} // namespace quorvel::cli
