#include "cli/file_analysis.h"

#include "analysis/lag_size_error.h"
#include "documents/analysis_text.h"
#include "documents/document_file.h"

#include <chrono>
#include <new>
#include <stdexcept>

namespace quorvel::cli {

namespace {

// The text of a document file. Plain text is analysed as decoded, as the
// tool has always read it: the window also breaks paragraphs at U+2029,
// U+FDD0 and U+FDD1, which the tool keeps as characters. An RTF document gives
// the text that the window analyses after opening it.
std::u16string readDocumentText(FileAnalysis& result)
{
    documents::DocumentFile file = documents::ReadDocumentFile(result.path);
    result.encoding = file.plainText.encoding;
    result.cutOff = file.cutOff;
    if (file.kind == documents::FileKind::Rtf)
        return documents::AnalysisTextOf(file.rtf);
    return std::move(file.plainText.text);
}

void readAndAnalyse(FileAnalysis& result, InputFormat format, const LagOption& lag,
                    unsigned threads, TextReader read)
{
    const auto start = std::chrono::steady_clock::now();
    const std::u16string text =
        read ? read(result.path, &result.encoding) : readDocumentText(result);
    result.readSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Analysis& analysis = result.analysis;
    try {
        analysis.setThreads(threads);
        // The whole pipeline, with the lag checked against the number of
        // tokens before the model is spent on a file that is refused anyway.
        analysis.segment(text, format);
        CheckLagSize(lag.value, analysis.tokens.size());
        analysis.countTypes();
        analysis.computeModel();
        analysis.computeLagMetric(lag.value);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const LagSizeError&) {
        throw LagTooLargeError("--lag " + lag.asTyped +
                               " must be smaller than the number of tokens of '" + result.path +
                               "' (" + std::to_string(analysis.tokens.size()) + ")");
    } catch (const std::exception& e) {
        throw std::runtime_error("Cannot analyse '" + result.path + "': " + e.what());
    }
}

} // namespace

void analyseFile(FileAnalysis& result, InputFormat format, const LagOption& lag, unsigned threads,
                 TextReader read)
{
    try {
        readAndAnalyse(result, format, lag, threads, read);
    } catch (const std::bad_alloc&) {
        // A file too large for memory; say which one, which std::bad_alloc does not.
        result.analysis = Analysis();
        throw std::runtime_error("Not enough memory to analyse '" + result.path + "'");
    }
}

} // namespace quorvel::cli
