#include "analyse_command.h"

#include "atomic_output_file.h"
#include "file_analysis.h"
#include "ordered_parallel.h"
#include "output_buffer.h"
#include "summary_output.h"
#include "tsv_output.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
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

// The result of one file: its analysis, or why there is none.
struct FileOutcome
{
    std::unique_ptr<FileAnalysis> file;
    std::string error;
};

FileOutcome analyseOne(const AnalyseOptions& options, std::size_t index, unsigned threads)
{
    auto file = std::make_unique<FileAnalysis>();
    file->path = options.files[index];
    try {
        analyseFile(*file, options.format, options.lagText, threads);
    } catch (const std::exception& e) {
        return {nullptr, e.what()};
    }
    return {std::move(file), {}};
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

// Analyses the files and writes their output to `sink`; false when a file
// failed, after reporting it.
bool analyseAll(const AnalyseOptions& options, std::ostream& sink, std::ostream& err)
{
    const ThreadPlan plan = planThreads(options.files.size());
    OutputBuffer out(sink);
    bool allDone = true;
    runInOrder(
        options.files.size(), plan.parallelFiles,
        [&](std::size_t i) { return analyseOne(options, i, plan.engineThreads); },
        [&](std::size_t, FileOutcome& outcome) {
            if (!outcome.file) {
                err << kMessagePrefix << outcome.error << '\n';
                allDone = false;
                return false;
            }
            if (outcome.file->encoding == TextEncoding::Windows1252)
                err << kMessagePrefix << "warning: '" << outcome.file->path
                    << "' is not valid UTF-8; read as Windows-1252\n";
            writeFileOutput(out, options, *outcome.file);
            return true;
        });
    out.flush();
    return allDone;
}

int analyseToFile(const AnalyseOptions& options, std::ostream& err)
{
    AtomicOutputFile file(options.outputPath);
    if (!analyseAll(options, file.stream(), err))
        return 1;
    file.commit();
    return 0;
}

int analyseToStream(const AnalyseOptions& options, std::ostream& out, std::ostream& err)
{
    if (!analyseAll(options, out, err))
        return 1;
    out.flush();
    if (!out)
        throw std::runtime_error("Cannot write the output");
    return 0;
}

} // namespace

int runAnalyse(const AnalyseOptions& options, std::ostream& out, std::ostream& err)
{
    try {
        if (options.outputPath.empty())
            return analyseToStream(options, out, err);
        return analyseToFile(options, err);
    } catch (const std::exception& e) {
        err << kMessagePrefix << e.what() << '\n';
        return 1;
    }
}

} // namespace quorvel::cli
