#pragma once

#include "analysis/direction.h"
#include "analysis/lexical_indices.h"
#include "analysis/metric_colour.h"
#include "analysis/segmentation.h"
#include "output/table_text.h"

#include <optional>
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

// The command to run.
enum class Command
{
    Analyse, // the per-token analysis
    Growth,  // the vocabulary-growth table
    Indices, // a table of lexical-diversity indices, one row per text
};

// The form of the analyse output.
enum class OutputKind
{
    Summary, // a short block of figures per file
    Tsv,     // a table with one line per token, tab-separated
    Csv,     // the same table, comma-separated
};

// The form of a delimited table: that of growth, and of analyse and indices
// when they write one.
using output::TableKind;

// The form of the indices table.
enum class IndexTableKind
{
    Tsv,  // tab-separated values
    Csv,  // comma-separated values
    Json, // an array of objects, one per text
};

// --shard K/N: the K-th of N parts of the sorted list of files.
struct Shard
{
    uint32_t index = 1; // K, from 1
    uint32_t count = 1; // N
    bool operator==(const Shard&) const = default;
};

// The --lag value, 1 or more, and the argument it was read from, which
// messages and the tables' "# lag=" line quote.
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
    ColourScale palette = ColourScale::GreenRed; // of the table's colour column
    OutputKind output = OutputKind::Summary;
    std::string outputPath; // empty: standard output
};

// What `quorvel-cli growth` was asked to do.
struct GrowthOptions
{
    std::vector<std::string> files;
    InputFormat format = InputFormat::StandardText;
    uint32_t points = 1000; // K: rows at ceil(j N / K), j = 1..K
    TableKind output = TableKind::Tsv;
    std::string outputPath; // empty: standard output
};

// What `quorvel-cli indices` was asked to do.
struct IndicesOptions
{
    std::vector<std::string> paths; // files and folders, as given
    bool recursive = false;         // also the files in the folders' subfolders
    InputFormat format = InputFormat::StandardText;
    IndexParameters parameters;
    IndexTableKind output = IndexTableKind::Tsv;
    std::string outputPath; // empty: standard output
    uint32_t jobs = 0;      // texts analysed at once; 0: one per core
    Shard shard;
};

// A parsed command line: a request for help or for the version, or a command
// to run, whose options are those of `command`.
struct CommandLine
{
    bool showHelp = false;          // the help of `command`, or the overview without one
    bool showVersion = false;       // --version, as the first argument
    std::optional<Command> command; // none only for help or the version
    AnalyseOptions analyse;
    GrowthOptions growth;
    IndicesOptions indices;
};

// The --format value that names `format`.
std::string_view FormatName(InputFormat format);
// The --direction value that names `direction`.
std::string_view DirectionName(Direction direction);
// The command's name on the command line.
std::string_view CommandName(Command command);

// Every option `command` takes, as written on the command line ("--lag",
// "-o", "-h"), in the order of its help.
std::vector<std::string_view> OptionNames(Command command);

// Parses the arguments after the program name. An option's value follows it
// as the next argument, or for a long option after "=" (--lag=5). Throws
// UsageError for a missing command or FILE, an unknown option or value, an
// option of another command, an option without its value or with one it does
// not take, an empty -o, a lag text that is not an integer, a lag below 1
// (a negative one in any notation), a --points that is not an integer of 1 or
// more, and an indices option out of its range.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

} // namespace quorvel::cli
