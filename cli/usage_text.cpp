/*
 * Holds the command-line help texts and the version line. overviewText returns the general usage
 * text alone. commandHelpText joins a command's own text with the shared sections on reading
 * tables back, token formats, input files and the output file, always in that order. versionText
 * builds the version line from a compile-time version macro and the ICU version.
 * appendProgramSetting reuses that line, without its newline, as the program setting that
 * analyse's table starts with, so the help and the tables name the program the same way.
 */
#include "cli/usage_text.h"

#include "analysis/segmentation.h"
#include "output/table_text.h"

namespace quorvel::cli {

namespace {

// overviewText returns this text alone, with no shared sections after it, so its exit-status
// paragraph is the only place the general usage states the exit statuses.
constexpr std::string_view kOverview = R"(Usage: quorvel-cli COMMAND FILE... [options]

Shows where the vocabulary of a text grows faster or more slowly than in a
random sample of its own tokens, and computes lexical-diversity indices.

Commands:
  analyse FILE...    every token's type counts, the number of types expected
                     of a random sample of as many tokens, their difference
                     and the lag metric that colours the token
  growth FILE...     the type count against the expected one at sample sizes
                     spread over the text
  indices PATH...    lexical-diversity indices, one row per text, for whole
                     folders of texts

Examples:
  quorvel-cli analyse book.txt --lag 50
  quorvel-cli analyse book.txt --lag=50 --output csv -o book.csv
  quorvel-cli growth part1.txt part2.txt --points 200 --output csv -o growth.csv
  quorvel-cli indices --recursive corpus/ -o indices.tsv

'quorvel-cli COMMAND --help' shows the command's options and its columns.

Options:
  -h, --help         show this text
  --version          show the program's version and the ICU version

Exit status: 0 on success, 1 when a file, a folder or the output failed, 2
for a command line that cannot run.
)";

// The # lines are described in the order TokenTableWriter writes them: settings first, then each
// file's name, counts and six ranges, and the header once, after the first file's lines. The
// columns are listed in kColumns order. Worked example: the token at index 4 has s = 5, so
// expected is E(5) and difference is types_forwards - E(5), while difference_backwards uses E(N -
// 4).
constexpr std::string_view kAnalyse = R"(Usage: quorvel-cli analyse FILE... [options]

For every token of each FILE: the types met so far reading forwards and
backwards, the number of types expected of a random sample of as many tokens
drawn without replacement from the text, their difference, and the lag
metric, the differences summed over the token's neighbours, which colours
the token.

Options:
  --format standard|arabic|lines|spaces|tabs|unicode
                     how the text is cut into tokens (default: standard; see
                     below)
  --lag N            neighbours on each side for the lag metric (default: 10);
                     at least 1 and smaller than each file's number of tokens
  --direction forwards|backwards|both
                     the metric the colour column shows (default: forwards)
  --palette green-red|blue-orange|greys
                     the colour scale of the colour column, as the window's
                     scales: green-red, blue-orange (colour-blind safe) or
                     greys (print) (default: green-red)
  --output summary|tsv|csv
                     a short block per file, or a table with one line per
                     token, tab- or comma-separated (default: summary)
  -o OUT             write the output to OUT instead of standard output,
                     only when every file succeeded (see below)
  -h, --help         show this text
An option's value follows it, or follows "=": --lag 5 or --lag=5.

The table starts with "# name=value" lines: program (and ICU version),
format, lag, direction and palette. Then, before the lines of each file,
its own: file, tokens, types, spectrum_classes (distinct frequencies), and
the ranges of the metric forwards_max, forwards_min, backwards_max,
backwards_min, combined_max and combined_min (combined: forwards plus
backwards), NA for a file without tokens. The header comes once, after the
first file's lines. With several files a first column, file, names the file
of each line.
The columns:
  index                 the token's number, from 0
  position              where the token's span starts in the text, a
                        paragraph break counting as one character
  length                the span's length
  types_forwards        the types among the tokens up to this one
  types_backwards       the types among the tokens from this one to the end
  expected              E(s), the expected number of types in a random
                        sample of s = index + 1 tokens drawn without
                        replacement from the text
  difference            types_forwards - expected
  difference_backwards  types_backwards - E(N - index), N the tokens
  metric                the lag metric: the differences summed over the
                        lag's neighbours
  metric_backwards      the same of the backward differences
  colour                the token's colour for --direction on --palette,
                        #RRGGBB (green-red: green faster, red slower growth)
  token                 the token, UTF-8
The summary gives each file's tokens, types, spectrum classes and metric
ranges (or says that no tokens were found), and the seconds each stage took.
)";

// The --points rule, worked: for N = 10 and K = 4 the rows fall at s = ceil(10/4) = 3, ceil(20/4)
// = 5, ceil(30/4) = 8 and 10. For K = 20 >= N the rows fall at every s from 1 to 10.
constexpr std::string_view kGrowth = R"(Usage: quorvel-cli growth FILE... [options]

For each FILE, a table of the type count at sample sizes s spread over the
text, against the number of types expected of a random sample of s tokens
drawn without replacement from the text.

Options:
  --format standard|arabic|lines|spaces|tabs|unicode
                     how the text is cut into tokens (default: standard; see
                     below)
  --points K         rows at s = ceil(j N / K), j = 1..K, for a text of N
                     tokens, each size once; every s from 1 to N when K >= N
                     (default: 1000)
  --output tsv|csv   tab- or comma-separated values (default: tsv)
  -o OUT             write the output to OUT instead of standard output,
                     only when every file succeeded (see below)
  -h, --help         show this text
An option's value follows it, or follows "=": --points 5 or --points=5.

The columns:
  s                  the sample size, in tokens
  observed           the number of types among the first s tokens
  observed_backward  the number of types among the last s tokens
  expected           the expected type count E(s) of a random sample of s
                     tokens drawn without replacement
  sd                 the exact standard deviation of that type count
With several files a first column, file, names the file of each row. A text
without tokens gives no rows.
)";

// The --shard rule, worked: for M = 10 files and N = 3, shard 1 keeps floor(0) = 0 up to
// floor(10/3) = 3, shard 2 keeps 3 up to floor(20/3) = 6, and shard 3 keeps 6 up to 10. That is
// files 0–2, 3–5 and 6–9; each range starts where the one before ends, so every file falls in one
// shard. Unlike analyse and growth, -o is written here even when some files failed.
constexpr std::string_view kIndices = R"(Usage: quorvel-cli indices PATH... [options]

A table of lexical-diversity indices, one row per text.

Options:
  PATH               a file, taken whatever its name, or a folder: the files
                     in it whose names end in .txt or .rtf (in any letter
                     case); its other files are skipped
  --recursive        in folders, also the files of their subfolders at any
                     depth (a link to a folder is not followed)
  --format standard|arabic|lines|spaces|tabs|unicode
                     how the text is cut into tokens (default: standard; see
                     below)
  --window W         MATTR: tokens per moving window (default: 50)
  --segment S        MSTTR: tokens per segment (default: 50)
  --threshold T      MTLD: the TTR at which a factor ends, above 0 and below
                     1 (default: 0.72)
  --draws D          HD-D: tokens drawn (default: 42)
  --output tsv|csv|json
                     tab- or comma-separated values, or a JSON array with an
                     object per text (default: tsv)
  -o OUT             write the output to OUT instead of standard output (see
                     below); also written when some files failed, with the
                     rows of the others
  --jobs J           texts analysed at once, each by one core; at most J
                     texts are held at a time (default: one per core this
                     process may run on)
  --shard K/N        only the K-th of N parts of the files (see below)
  -h, --help         show this text
  W, S, D, J, K and N are integers from 1 to 4294967295, K at most N.
An option's value follows it, or follows "=": --jobs 4 or --jobs=4.

The files of all PATHs are sorted by path, byte by byte, each path once,
and written in that order. tsv and csv start with "# name=value" lines: the
program and ICU versions, format, window, segment, threshold and draws;
then the header. json is the array of rows alone, without the settings:
keep the command line with it.
The columns (ln: natural logarithm; V_m: the number of types met m times):
    file      the path; in json with bytes that are not UTF-8 as U+FFFD
    N         tokens
    V         types
    V1        types met once
    V2        types met twice
    TTR       V / N
    RTTR      Guiraud: V / sqrt(N)
    CTTR      Carroll: V / sqrt(2N)
    Herdan    ln V / ln N
    Summer    ln ln V / ln ln N
    Dugast    (ln N)^2 / (ln N - ln V)
    Maas      (ln N - ln V) / (ln N)^2
    YuleK     10^4 (sum m^2 V_m - N) / N^2
    YuleI     V^2 / (sum m^2 V_m - V)
    SimpsonD  sum V_m m (m - 1) / (N (N - 1))
    HerdanVm  sqrt(sum V_m (m / N)^2 - 1 / V)
    MSTTR     mean TTR of the complete segments of S tokens
    MATTR     mean TTR of all windows of W tokens
    MTLD      mean of the forward and backward MTLD
    HDD       EV_draws / D
    EV_draws  the model's expected number of types among D tokens drawn
  Counts are integers; indices are the shortest decimals that read back as
  the engine's doubles. An index the text leaves undefined (a window longer
  than the text, a logarithm of 0, a division by 0) is NA, in json null.
  A file or folder that fails is named, and the rows of the others are
  still written (exit status 1).
  --shard K/N keeps, of the M sorted files numbered from 0, those from
  floor((K-1) M / N) up to but not including floor(K M / N): a run of
  consecutive files. The tables of shards 1 to N, joined in that order with
  the # lines and header of the first only, are the table of a single run.
  README.md shows how to spread the shards over machines (GNU parallel, a
  Slurm job array) and join their tables.
)";

// The rules every command shares.
constexpr std::string_view kTablesReadBack = R"(
tsv and csv tables read back whole with R's read.delim(comment.char = "#")
or read.csv, and with pandas.read_csv(comment = "#"), sep = "\t" for tsv.
Lines end in LF. A field that holds a quote or a # is in quotes, its quotes
doubled, so that no reader takes it for a comment (so is analyse's colour,
"#RRGGBB"). For tokens such as NA, add na.strings = character(0) in R and
keep_default_na=False in pandas.
In tsv, control characters and backslashes are escaped: \t, \n, \r, \\, \0
and \xHH (two uppercase hex digits, e.g. \x1F) for the other characters
below U+0020 and DEL; in csv a field with a comma, a CR or an LF is quoted.
)";

// This section is shared because all three commands take --format with the same six values. Like
// each shared section, it starts with a newline, which leaves a blank line before it.
constexpr std::string_view kFormats = R"(
The formats: standard, runs of letters of the Latin, Greek, Cyrillic,
Armenian, Hebrew, Arabic, Syriac, Thaana and NKo scripts, lowercased; arabic,
the same with vowel and Quranic marks left out and the alef forms unified;
lines, one token per paragraph; spaces and tabs, the text between two
delimiters; unicode, the words of every script as ICU's word breaks give
them: a word of letters, kana or ideographs is a token (numbers, punctuation
and spaces are not), Chinese, Japanese, Thai, Lao, Khmer and Burmese are split
into words by ICU's dictionaries, and the type is the word's full case fold
in NFC ("Strasse" and "STRASSE" are one type, as are a decomposed and a
precomposed accent). Dictionary splits may change between ICU versions
(--version names the one in use). A text that gives no words in its format
is named with a warning.
)";

// This describes how every command turns a file's bytes into text. An opening {\rtf makes a file
// RTF unless its name ends in .txt. Otherwise the file is read as UTF-8 or as UTF-16 found by byte
// order mark or NUL bytes, with Windows-1252 as the fallback.
constexpr std::string_view kInput = R"(
A FILE that begins with {\rtf is RTF, unless its name ends in .txt: the text
of its document is analysed, as the window analyses it (a document cut off is
read up to the cut, with a warning). Other files are plain text: UTF-8, or
UTF-16 with a byte order mark or whose NUL bytes show it; a file that is not
valid UTF-8 is read as Windows-1252, with a warning.
Several files are analysed in parallel and reported in the order given. A
file that fails (unreadable, too large for memory) is named with the reason
and the others are still analysed.
)";

// This is the last shared section, so every command's help ends with the exit statuses. The
// status-2 example, a lag too large, concerns only analyse, the one command with --lag.
constexpr std::string_view kOutputFile = R"(
-o OUT: an existing file is replaced whole, through a temporary file
".OUT.quorvel-HOST-PID.tmp" beside it (a symbolic link is followed), or left
as it was; a device is written in place. A temporary left by a run that was
killed (SIGKILL) is removed by the next run writing OUT.

Exit status: 0 on success, 1 when a file, a folder or the output failed, 2
for a command line that cannot run (a lag too large for a file included).
)";

} // namespace

std::string_view overviewText()
{
    return kOverview;
}

// A value that matches none of the cases leaves text empty, and the result is then only the shared
// sections.
std::string commandHelpText(Command command)
{
    std::string text;
    switch (command) {
    case Command::Analyse:
        text = kAnalyse;
        break;
    case Command::Growth:
        text = kGrowth;
        break;
    case Command::Indices:
        text = kIndices;
        break;
    }
    // Each command text ends with a newline and each shared section begins with one, so a blank
    // line separates every part. The order is fixed: read-back rules, formats, input, output file.
    text += kTablesReadBack;
    text += kFormats;
    text += kInput;
    text += kOutputFile;
    return text;
}

std::string versionText()
{
    // The prefix and QUORVEL_VERSION are joined as adjacent string literals at compile time, so
    // the macro must expand to a string literal. The ICU version is added at run time.
    return "quorvel-cli " QUORVEL_VERSION " (ICU " + IcuVersion() + ")\n";
}

void appendProgramSetting(std::string& out)
{
    std::string program = versionText();
    // The newline is dropped because appendSetting writes the value as one line of its own. A text
    // without a final newline is kept whole.
    if (program.ends_with('\n'))
        program.pop_back();
    // TokenTableWriter::appendSettings calls this first, so analyse's table opens with this line,
    // naming the program and ICU version before the format, lag, direction and palette.
    output::appendSetting(out, "program", program);
}

} // namespace quorvel::cli
