#include "cli/usage_text.h"

#include "analysis/segmentation.h"

namespace quorvel::cli {

std::string_view usageText()
{
    return R"(Usage: quorvel-cli analyse FILE... [options]
       quorvel-cli growth FILE... [options]
       quorvel-cli indices PATH... [options]

Compares the vocabulary growth of each FILE with the growth expected of a
random sample of its tokens.

analyse: the model's difference and the lag metric of every token.
  --format standard|arabic|lines|spaces|tabs|unicode
                     how the text is cut into tokens (default: standard; see
                     below)
  --lag N            neighbours on each side for the lag metric (default: 10);
                     at least 1 and smaller than each file's number of tokens
  --direction forwards|backwards|both
                     the metric the tsv colour column shows (default: forwards)
  --palette green-red|blue-orange|greys
                     the colour scale of the tsv colour column, as the
                     window's scales: green-red, blue-orange (colour-blind
                     safe) or greys (print) (default: green-red)
  --output tsv|summary
                     one line per token, or a short block per file
                     (default: summary)
  -o OUT             write the output to OUT instead of standard output, only
                     when every file succeeded; an existing file is replaced
                     whole (a symbolic link is followed), a device is written

growth: a table of the type count at sample sizes s spread over the text.
  --format standard|arabic|lines|spaces|tabs|unicode
                     as for analyse
  --points K         rows at s = ceil(j N / K), j = 1..K, for a text of N
                     tokens, each size once; every s from 1 to N when K >= N
                     (default: 1000)
  --output tsv|csv   tab- or comma-separated values (default: tsv)
  -o OUT             as for analyse
  The columns:
    s                  the sample size, in tokens
    observed           the number of types among the first s tokens
    observed_backward  the number of types among the last s tokens
    expected           the model's expected type count E(s) of a random
                       sample of s tokens drawn without replacement
    sd                 the exact standard deviation of that type count
  A text without tokens gives the header line alone.

indices: a table of lexical-diversity indices, one row per text.
  PATH               a file, taken whatever its name, or a folder: the files
                     in it whose names end in .txt or .rtf (in any letter
                     case); its other files are skipped
  --recursive        in folders, also the files of their subfolders at any
                     depth (a link to a folder is not followed)
  --format standard|arabic|lines|spaces|tabs|unicode
                     as for analyse
  --window W         MATTR: tokens per moving window (default: 50)
  --segment S        MSTTR: tokens per segment (default: 50)
  --threshold T      MTLD: the TTR at which a factor ends, above 0 and below
                     1 (default: 0.72)
  --draws D          HD-D: tokens drawn (default: 42)
  --output tsv|csv|json
                     tab- or comma-separated values, or a JSON array with an
                     object per text (default: tsv)
  -o OUT             as for analyse, but also written when some files failed,
                     with the rows of the others
  --jobs J           texts analysed at once, each by one core; at most J
                     texts are held at a time (default: one per core this
                     process may run on)
  --shard K/N        only the K-th of N parts of the files (see below)
  W, S, D, J, K and N are integers from 1 to 4294967295, K at most N.
  The files of all PATHs are sorted by path, byte by byte, each path once,
  and written in that order. tsv and csv start with "# name=value" lines: the
  program and ICU versions, format, window, segment, threshold and draws;
  then the header. json is the array of rows alone, without the settings:
  keep the command line with it. Lines end in LF.
  The columns (ln: natural logarithm; V_m: the number of types met m times):
    file      the path; in tsv with control characters and \ escaped as in
              analyse's tokens, in csv quoted when it holds , " CR LF or #
              (quotes doubled), in json with bytes that are not UTF-8 as
              U+FFFD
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
  --shard K/N keeps, of the M sorted files numbered from 0, those from
  floor((K-1) M / N) up to but not including floor(K M / N): a run of
  consecutive files. The tables of shards 1 to N, joined in that order with
  the # lines and header of the first only, are the table of a single run.
  README.md shows how to spread the shards over machines (GNU parallel, a
  Slurm job array) and join their tables.

  -h, --help         show this text
  --version          show the program's version and the ICU version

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

A FILE that begins with {\rtf is RTF, unless its name ends in .txt: the text
of its document is analysed, as the window analyses it (a document cut off is
read up to the cut, with a warning). Other files are plain text: UTF-8, or
UTF-16 with a byte order mark or whose NUL bytes show it; a file that is not
valid UTF-8 is read as Windows-1252, with a warning.
Several files are analysed in parallel; analyse and growth report them in
the order given, the tsv and csv output of each after a line "# file=FILE".
A file or folder that fails is named and the others are still analysed.

Exit status: 0 on success, 1 when a file, a folder or the output failed, 2
for a command line that cannot run (a lag too large for a file included).
)";
}

std::string versionText()
{
    return "quorvel-cli " QUORVEL_VERSION " (ICU " + IcuVersion() + ")\n";
}

} // namespace quorvel::cli
