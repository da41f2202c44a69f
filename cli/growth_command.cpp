#include "cli/growth_command.h"

#include "analysis/growth_table.h"
#include "analysis/growth_table_text.h"
#include "cli/file_analysis.h"
#include "cli/file_batch.h"
#include "cli/output_buffer.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace quorvel::cli {

namespace {

// A file's growth table and how the file was read. The analysis is let go
// once the table is made: only the rows wait for their turn to be written.
struct FileGrowth : FileAnalysis
{
    std::vector<GrowthRow> rows;
};

// Rows written between checks of the output buffer.
constexpr std::size_t kRowsPerPiece = 4096;

void writeTable(OutputBuffer& out, const GrowthOptions& options, const FileGrowth& file)
{
    if (options.files.size() > 1) {
        out.append("# file=");
        out.append(file.path);
        out.append("\n");
    }
    const char separator = options.output == TableKind::Csv ? ',' : '\t';
    AppendGrowthHeader(out.text(), separator);
    const std::span<const GrowthRow> rows = file.rows;
    for (std::size_t first = 0; first < rows.size(); first += kRowsPerPiece) {
        AppendGrowthRows(out.text(),
                         rows.subspan(first, std::min(kRowsPerPiece, rows.size() - first)),
                         separator);
        out.flushIfFull();
    }
}

} // namespace

int runGrowth(const GrowthOptions& options, std::ostream& out, std::ostream& err)
{
    return runWithOutput(options.files, options.outputPath, out, err, [&](OutputBuffer& buffer) {
        return writeEachFile<FileGrowth>(
            options.files, buffer, err,
            [&](const std::string& path, unsigned threads) {
                auto file = std::make_unique<FileGrowth>();
                file->path = path;
                analyseFileWithoutLag(*file, options.format, threads);
                file->rows = GrowthTable(file->analysis, options.points, threads);
                file->analysis = Analysis();
                return file;
            },
            [&](OutputBuffer& to, const FileGrowth& file) { writeTable(to, options, file); });
    });
}

} // namespace quorvel::cli
