#include "cli/analyse_command.h"

#include "cli/atomic_output_file.h"
#include "cli/file_analysis.h"
#include "cli/ordered_parallel.h"
#include "cli/output_buffer.h"
#include "cli/summary_output.h"
#include "cli/tsv_output.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace quorvel::cli {

namespace {

constexpr std::string_view kMessagePrefix = "quorvel-cli: ";

// A single file gets every core inside the engine; several files get one
// core each and run side by side.
struct ThreadPlan
{
    unsigned parallelFiles;
    unsigned engineThreads;
};

ThreadPlan planThreads(std::size_t fileCount)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    if (fileCount <= 1)
        return {1, cores};
    return {static_cast<unsigned>(std::min<std::size_t>(cores, fileCount)), 1};
}

// Exit codes: a file that failed, and a command line that cannot be run
// (here: a lag too large for a file, or the output named as an input).
constexpr int kFileFailed = 1;
constexpr int kUsageError = 2;

// The result of one file: its analysis, or why there is none.
struct FileOutcome
{
    std::unique_ptr<FileAnalysis> file;
    std::string error;
    int exitCode = 0;
};

FileOutcome analyseOne(const AnalyseOptions& options, std::size_t index, unsigned threads)
{
    auto file = std::make_unique<FileAnalysis>();
    file->path = options.files[index];
    try {
        analyseFile(*file, options.format, options.lag, threads);
    } catch (const LagTooLargeError& e) {
        return {nullptr, e.what(), kUsageError};
    } catch (const std::bad_alloc&) {
        return {nullptr, "Not enough memory to analyse '" + options.files[index] + "'",
                kFileFailed};
    } catch (const std::exception& e) {
        return {nullptr, e.what(), kFileFailed};
    }
    return {std::move(file), {}, 0};
}

// The warning for a file read only in part or in an encoding that was a
// guess, if it was.
std::string readingWarning(const FileAnalysis& file)
{
    if (file.cutOff)
        return "'" + file.path +
               "' ends before its RTF document does, as if cut off; read up to there";
    switch (file.encoding) {
    case TextEncoding::Windows1252:
        return "'" + file.path + "' is not valid UTF-8; read as Windows-1252";
    case TextEncoding::Utf16LittleEndianUnmarked:
    case TextEncoding::Utf16BigEndianUnmarked:
        return "'" + file.path + "' has no byte order mark but looks like " +
               encodingName(file.encoding) + "; read as " + encodingName(file.encoding);
    default:
        return {};
    }
}

void writeFileOutput(OutputBuffer& out, const AnalyseOptions& options, const FileAnalysis& file)
{
    if (options.output == OutputKind::Summary) {
        writeSummary(out, file);
        return;
    }
    if (options.files.size() > 1) {
        out.append("# file=");
        out.append(file.path);
        out.append("\n");
    }
    writeTsvBlock(out, file.analysis, options.direction);
}

// Analyses every file and writes the output of those that succeed to `sink`,
// in the order given; each failure is reported as it comes. Returns the exit
// code: 0, or the gravest of the failures.
int analyseAll(const AnalyseOptions& options, OutputBuffer& out, std::ostream& err)
{
    const ThreadPlan plan = planThreads(options.files.size());
    int exitCode = 0;
    runInOrder(
        options.files.size(), plan.parallelFiles,
        [&](std::size_t i) { return analyseOne(options, i, plan.engineThreads); },
        [&](std::size_t, FileOutcome& outcome) {
            if (!outcome.file) {
                err << kMessagePrefix << outcome.error << '\n';
                exitCode = std::max(exitCode, outcome.exitCode);
                return true;
            }
            if (const std::string warning = readingWarning(*outcome.file); !warning.empty())
                err << kMessagePrefix << "warning: " << warning << '\n';
            writeFileOutput(out, options, *outcome.file);
            return true;
        });
    out.flush();
    return exitCode;
}

// The -o file is all or nothing: written only when every file succeeded.
int analyseToFile(const AnalyseOptions& options, std::ostream& err)
{
    for (const std::string& input : options.files)
        if (sameExistingFile(options.outputPath, input)) {
            err << kMessagePrefix << "-o '" << options.outputPath << "' is the input file '"
                << input << "'; name another output file\n";
            return kUsageError;
        }
    AtomicOutputFile file(options.outputPath);
    OutputBuffer buffer(file.stream());
    if (const int exitCode = analyseAll(options, buffer, err); exitCode != 0)
        return exitCode;
    file.commit();
    return 0;
}

int analyseToStream(const AnalyseOptions& options, std::ostream& out, std::ostream& err)
{
    OutputBuffer buffer(out);
    const int exitCode = analyseAll(options, buffer, err);
    errno = 0;
    out.flush();
    if (!out)
        throw std::runtime_error(
            "Cannot write to standard output: " +
            writeFailureReason(buffer.writeError() ? buffer.writeError() : errno));
    return exitCode;
}

} // namespace

int runAnalyse(const AnalyseOptions& options, std::ostream& out, std::ostream& err)
{
    try {
        if (options.outputPath.empty())
            return analyseToStream(options, out, err);
        return analyseToFile(options, err);
    } catch (const std::bad_alloc&) {
        err << kMessagePrefix << "Not enough memory to write the output\n";
    } catch (const std::exception& e) {
        err << kMessagePrefix << e.what() << '\n';
    }
    return kFileFailed;
}

} // namespace quorvel::cli
