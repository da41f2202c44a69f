#include "file_analysis.h"

#include "read_text_file.h"

#include <chrono>
#include <stdexcept>

namespace quorvel::cli {

void analyseFile(FileAnalysis& result, InputFormat format, std::u16string_view lagText,
                 unsigned threads)
{
    const auto start = std::chrono::steady_clock::now();
    const std::u16string text = readTextFile(result.path, &result.encoding);
    result.readSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    try {
        result.analysis.setThreads(threads);
        result.analysis.Process(text, format, lagText);
    } catch (const std::exception& e) {
        throw std::runtime_error("Cannot analyse '" + result.path + "': " + e.what());
    }
}

} // namespace quorvel::cli
