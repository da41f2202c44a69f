/*
 * Runs the analyse command. It decides once between a token table (CSV or TSV) and per-file
 * summaries, then hands file handling to runWithOutput and writeEachFile. For each path, the first
 * lambda builds and analyses a FileAnalysis with the thread count it is given. The second writes
 * that result into the shared output buffer.
 */
#include "cli/analyse_command.h"

#include "cli/file_analysis.h"
#include "cli/file_batch.h"
#include "cli/output_buffer.h"
#include "cli/summary_output.h"
#include "cli/token_table.h"

#include <memory>
#include <optional>
#include <string>

namespace quorvel::cli {

int runAnalyse(const AnalyseOptions& options, std::ostream& out, std::ostream& err, TextReader read)
{
    // The table writer is built once, before any file, and is told whether more than one file is
    // given.
    std::optional<TokenTableWriter> table;
    if (options.output != OutputKind::Summary)
        table.emplace(options, options.output == OutputKind::Csv ? TableKind::Csv : TableKind::Tsv,
                      options.files.size() > 1);
    return runWithOutput(options.files, options.outputPath, out, err, [&](OutputBuffer& buffer) {
        return writeEachFile<FileAnalysis>(
            options.files, buffer, err,
            [&](const std::string& path, unsigned threads) {
                // Each file gets its own heap-held FileAnalysis, analysed with the options' format
                // and lag and the threads allotted to it.
                auto file = std::make_unique<FileAnalysis>();
                file->path = path;
                analyseFile(*file, options.format, options.lag, threads, read);
                return file;
            },
            [&](OutputBuffer& to, const FileAnalysis& file) {
                // With no table, each file gets a summary instead.
                if (table)
                    table->appendFile(to, file.path, file.analysis);
                else
                    writeSummary(to, file);
            });
    });
}

} // namespace quorvel::cli
