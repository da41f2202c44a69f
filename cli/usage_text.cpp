#include "cli/usage_text.h"

#include "analysis/segmentation.h"

namespace quorvel::cli {

std::string_view usageText()
{
    return R"(Usage: quorvel-cli analyse FILE... [options]
       quorvel-cli growth FILE... [options]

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
Several files are analysed in parallel and reported in the order given, the
tsv and csv output of each after a line "# file=FILE"; a file that fails is
named and the others are still analysed.

Exit status: 0 on success, 1 when a file or the output failed, 2 for a
command line that cannot run (a lag too large for a file included).
)";
}

std::string versionText()
{
    return "quorvel-cli " QUORVEL_VERSION " (ICU " + IcuVersion() + ")\n";
}

} // namespace quorvel::cli
