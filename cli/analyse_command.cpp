#include "cli/analyse_command.h"

#include "cli/file_analysis.h"
#include "cli/file_batch.h"
#include "cli/output_buffer.h"
#include "cli/summary_output.h"
#include "cli/tsv_output.h"

#include <memory>
#include <string>

namespace quorvel::cli {

namespace {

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
    writeTsvBlock(out, file.analysis, options.direction, options.palette);
}

} // namespace

int runAnalyse(const AnalyseOptions& options, std::ostream& out, std::ostream& err)
{
    return runWithOutput(options.files, options.outputPath, out, err, [&](OutputBuffer& buffer) {
        return writeEachFile<FileAnalysis>(
            options.files, buffer, err,
            [&](const std::string& path, unsigned threads) {
                auto file = std::make_unique<FileAnalysis>();
                file->path = path;
                analyseFile(*file, options.format, options.lag, threads);
                return file;
            },
            [&](OutputBuffer& to, const FileAnalysis& file) {
                writeFileOutput(to, options, file);
            });
    });
}

} // namespace quorvel::cli
