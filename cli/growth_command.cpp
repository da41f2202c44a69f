#include "cli/growth_command.h"

#include "analysis/growth_table.h"
#include "cli/file_analysis.h"
#include "cli/file_batch.h"
#include "cli/output_buffer.h"
#include "output/growth_table_text.h"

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

// The table of one file: the growth table's own text, as the window saves it.
void appendRows(OutputBuffer& out, std::span<const GrowthRow> rows, TableKind kind)
{
    for (std::size_t first = 0; first < rows.size(); first += kRowsPerPiece) {
        output::appendGrowthRows(
            out.text(), rows.subspan(first, std::min(kRowsPerPiece, rows.size() - first)), kind);
        out.flushIfFull();
    }
}

// The rows of one file in the table of several, each after a `file` field.
void appendRowsWithFile(OutputBuffer& out, std::span<const GrowthRow> rows, TableKind kind,
                        const std::string& path)
{
    std::string fileField;
    output::appendField(fileField, path, kind);
    fileField += output::separatorOf(kind);
    for (const GrowthRow& row : rows) {
        out.append(fileField);
        output::appendGrowthRows(out.text(), std::span(&row, 1), kind);
        out.flushIfFull();
    }
}

} // namespace

int runGrowth(const GrowthOptions& options, std::ostream& out, std::ostream& err, TextReader read)
{
    const bool severalFiles = options.files.size() > 1;
    bool headerWritten = false;
    return runWithOutput(options.files, options.outputPath, out, err, [&](OutputBuffer& buffer) {
        return writeEachFile<FileGrowth>(
            options.files, buffer, err,
            [&](const std::string& path, unsigned threads) {
                auto file = std::make_unique<FileGrowth>();
                file->path = path;
                analyseFileWithoutLag(*file, options.format, threads, read);
                file->rows = GrowthTable(file->analysis, options.points, threads);
                file->analysis = Analysis();
                return file;
            },
            [&](OutputBuffer& to, const FileGrowth& file) {
                if (!headerWritten) {
                    if (severalFiles) {
                        to.append("file");
                        to.text() += output::separatorOf(options.output);
                    }
                    output::appendGrowthHeader(to.text(), options.output);
                    headerWritten = true;
                }
                if (severalFiles)
                    appendRowsWithFile(to, file.rows, options.output, file.path);
                else
                    appendRows(to, file.rows, options.output);
            });
    });
}

} // namespace quorvel::cli
