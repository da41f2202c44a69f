#pragma once

#include "analysis/analysis.h"
#include "analysis/format_fit.h"
#include "analysis/segmentation.h"
#include "cli/options.h"
#include "textio/text_encoding.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace quorvel::cli {

// One input file, analysed.
struct FileAnalysis
{
    std::string path;
    Analysis analysis;
    double readSeconds = 0;                     // reading and decoding the file
    TextEncoding encoding = TextEncoding::Utf8; // of a plain-text file
    bool cutOff = false;                        // an RTF file that ends before its document does
    InputFormat format = InputFormat::StandardText;
    bool foundNoWords = false; // a text not all blank gave no tokens in `format`
    FormatFit formatFit;       // how well `format` reads the text's words
};

// A lag that is not below the number of tokens of one file: a usage error
// that only the file could show. what() names --lag, the file and N.
class LagTooLargeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A stand-in, in tests, for reading a file's text.
using TextReader = std::u16string (*)(const std::filesystem::path& file, TextEncoding* encoding);

// Reads the file at `result.path` as a document file, plain text or RTF (or
// with `read` when one is given), and runs the full analysis on its text with
// `threads` engine threads, filling in the rest of `result`. The lag is 1 or
// more. Throws LagTooLargeError when the lag is not below
// the file's number of tokens (found before the model runs), and
// std::runtime_error naming the file when it cannot be read or analysed,
// running out of memory included.
void analyseFile(FileAnalysis& result, InputFormat format, const LagOption& lag, unsigned threads,
                 TextReader read = nullptr);

// Reads the file as analyseFile does and runs the analysis up to the model:
// tokens, observed type counts, spectrum and expected type counts, but no lag
// metric, so a text of any length, none or one token included, is analysed.
// Throws std::runtime_error naming the file as analyseFile does.
void analyseFileWithoutLag(FileAnalysis& result, InputFormat format, unsigned threads,
                           TextReader read = nullptr);

// Reads the file as analyseFile does, cuts its text into tokens in `format`
// and passes them to `useTokens`, no more: no type counts, no model. The
// tokens stay in result.analysis, the text is let go. Errors of `useTokens`
// are reported against the file as the engine's are: throws
// std::runtime_error naming the file as analyseFile does.
void segmentFile(FileAnalysis& result, InputFormat format,
                 const std::function<void(const TokenList&)>& useTokens, TextReader read = nullptr);

} // namespace quorvel::cli
