#pragma once

#include "analysis.h"
#include "segmentation.h"
#include "text_encoding.h"

#include <string>

namespace quorvel::cli {

// One input file, analysed.
struct FileAnalysis
{
    std::string path;
    Analysis analysis;
    double readSeconds = 0; // reading and decoding the file
    TextEncoding encoding = TextEncoding::Utf8;
};

// Reads the file at `result.path` with textio and runs the full analysis on
// it with `threads` engine threads, filling in the rest of `result`. Throws
// std::runtime_error naming the file when it cannot be read or analysed.
void analyseFile(FileAnalysis& result, InputFormat format, std::u16string_view lagText,
                 unsigned threads);

} // namespace quorvel::cli
