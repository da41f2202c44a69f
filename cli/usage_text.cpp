#include "usage_text.h"

namespace quorvel::cli {

std::string_view usageText()
{
    return R"(Usage: quorvel-cli analyse FILE... [options]

Compares the vocabulary growth of each FILE with the growth expected of a
random sample of its tokens.

Options:
  --format standard|arabic|lines|spaces|tabs
                     how the text is cut into tokens (default: standard)
  --lag N            neighbours on each side for the lag metric (default: 10)
  --direction forwards|backwards|both
                     the metric the tsv colour column shows (default: forwards)
  --output tsv|summary
                     one line per token, or a short block per file
                     (default: summary)
  -o OUT             write the output to OUT instead of standard output
  -h, --help         show this text

Files are UTF-8, or UTF-16 with a byte order mark; a file that is not valid
UTF-8 is read as Windows-1252, with a warning. Several files are analysed in
parallel and reported in the order given.
)";
}

} // namespace quorvel::cli
