#include "cli/file_analysis.h"

#include "analysis/lag_size_error.h"
#include "analysis/segmentation.h"
#include "documents/analysis_text.h"
#include "documents/document_file.h"

#include <chrono>
#include <new>
#include <stdexcept>

namespace quorvel::cli {

namespace {

// The text of a document file, the one the window analyses after opening it.
std::u16string readDocumentText(FileAnalysis& result)
{
    documents::DocumentFile file = documents::ReadDocumentFile(result.path);
    result.encoding = file.plainText.encoding;
    result.cutOff = file.cutOff;
    return documents::AnalysisTextOf(std::move(file));
}

// Reads the file's text, timed, and runs `stages` on it: the engine's
// errors are reported against the file, running out of memory included.
template <class Stages> void readAndRun(FileAnalysis& result, TextReader read, Stages stages)
{
    try {
        const auto start = std::chrono::steady_clock::now();
        const std::u16string text =
            read ? read(result.path, &result.encoding) : readDocumentText(result);
        result.readSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        try {
            stages(result.analysis, text);
            result.foundNoWords = result.analysis.tokens().empty() && HasNonBlankCharacters(text);
            if (!result.foundNoWords)
                result.formatFit = MeasureFormatFit(text, result.format);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const LagTooLargeError&) {
            throw;
        } catch (const std::exception& e) {
            throw std::runtime_error("Cannot analyse '" + result.path + "': " + e.what());
        }
    } catch (const std::bad_alloc&) {
        // A file too large for memory; say which one, which std::bad_alloc does not.
        result.analysis = Analysis();
        throw std::runtime_error("Not enough memory to analyse '" + result.path + "'");
    }
}

} // namespace

void analyseFile(FileAnalysis& result, InputFormat format, const LagOption& lag, unsigned threads,
                 TextReader read)
{
    result.format = format;
    readAndRun(result, read, [&](Analysis& analysis, std::u16string_view text) {
        analysis.setThreads(threads);
        // The whole pipeline, with the lag checked against the number of
        // tokens before the model is spent on a file that is refused anyway.
        analysis.segment(text, format);
        try {
            CheckLagSize(lag.value, analysis.tokens().size());
        } catch (const LagSizeError&) {
            throw LagTooLargeError("--lag " + lag.asTyped +
                                   " must be smaller than the number of tokens of '" + result.path +
                                   "' (" + std::to_string(analysis.tokens().size()) + ")");
        }
        analysis.countTypes();
        analysis.computeModel();
        analysis.computeLagMetric(lag.value);
    });
}

void analyseFileWithoutLag(FileAnalysis& result, InputFormat format, unsigned threads,
                           TextReader read)
{
    result.format = format;
    readAndRun(result, read, [&](Analysis& analysis, std::u16string_view text) {
        analysis.setThreads(threads);
        analysis.segment(text, format);
        analysis.countTypes();
        analysis.computeModel();
    });
}

void segmentFile(FileAnalysis& result, InputFormat format,
                 const std::function<void(const TokenList&)>& useTokens, TextReader read)
{
    result.format = format;
    readAndRun(result, read, [&](Analysis& analysis, std::u16string_view text) {
        analysis.setTypeIdsOnly(true); // the indices need nothing else
        analysis.segment(text, format);
        useTokens(analysis.tokens());
    });
}

} // namespace quorvel::cli
