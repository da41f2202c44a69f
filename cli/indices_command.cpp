#include "cli/indices_command.h"

#include "analysis/lexical_indices.h"
#include "cli/corpus_files.h"
#include "cli/file_analysis.h"
#include "cli/file_batch.h"
#include "cli/index_table.h"
#include "cli/output_buffer.h"

#include <algorithm>
#include <malloc.h>
#include <memory>
#include <sched.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace quorvel::cli {

namespace {

// A file's indices and how the file was read. Its text and tokens are let go
// once the indices are computed: only the row waits for its turn.
struct FileIndices : FileAnalysis
{
    LexicalIndices indices;
};

// The cores this process may run on: fewer than the machine has under
// taskset or a batch system's CPU binding.
unsigned coresAllowed()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return static_cast<unsigned>(CPU_COUNT(&allowed));
    return std::max(1u, std::thread::hardware_concurrency());
}

// The texts analysed at once: --jobs, one per core by default, never more
// than there are files.
ThreadPlan planOf(const IndicesOptions& options, std::size_t fileCount)
{
    const unsigned jobs = options.jobs != 0 ? options.jobs : coresAllowed();
    return {static_cast<unsigned>(std::clamp<std::size_t>(fileCount, 1, jobs)), 1};
}

// Texts come and go by the thousand, each taking a few megabytes. glibc
// would give much of that back to the system after each text, and the next
// one would fault it in again page by page (a kernel entry and a page
// cleared each time; with several threads, also the other cores' address
// caches flushed). Keep it in the process instead: blocks below 32 MiB come
// from the heap, which is trimmed only when 512 MiB lie free at its top.
// The memory held is still bounded by the texts analysed at once.
void keepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

// writeEachFile, with the way out of a thread that cannot start: fewer jobs.
template <class Result, class Produce, class Write>
int writeEachFileWithJobs(const std::vector<std::string>& files, const ThreadPlan& plan,
                          OutputBuffer& out, std::ostream& err, Produce produce, Write write)
{
    try {
        return writeEachFile<Result>(files, plan, out, err, std::move(produce), std::move(write));
    } catch (const ThreadStartError& e) {
        throw ThreadStartError(std::string(e.what()) + "; try a lower --jobs");
    }
}

} // namespace

int runIndices(const IndicesOptions& options, std::ostream& out, std::ostream& err, TextReader read)
{
    keepFreedMemory();
    const CorpusFiles corpus = listCorpusFiles(options.paths, options.recursive);
    for (const std::string& warning : corpus.warnings)
        err << kMessagePrefix << "warning: " << warning << '\n';
    for (const std::string& error : corpus.errors)
        err << kMessagePrefix << error << '\n';
    const int listingExitCode = corpus.errors.empty() ? 0 : kFileFailed;
    const std::vector<std::string> files = filesOfShard(corpus.files, options.shard);

    return runWithOutput(
        corpus.files, options.outputPath, out, err,
        [&](OutputBuffer& buffer) {
            IndexTableWriter table(options.output, options.format, options.parameters);
            table.appendStart(buffer.text());
            const int exitCode = writeEachFileWithJobs<FileIndices>(
                files, planOf(options, files.size()), buffer, err,
                [&](const std::string& path, unsigned) {
                    auto file = std::make_unique<FileIndices>();
                    file->path = path;
                    segmentFile(
                        *file, options.format,
                        [&](const TokenList& tokens) {
                            file->indices = ComputeLexicalIndices(tokens, options.parameters);
                        },
                        read);
                    file->analysis = Analysis();
                    return file;
                },
                [&](OutputBuffer& to, const FileIndices& file) {
                    table.appendRow(to.text(), file.path, file.indices);
                    to.flushIfFull();
                });
            table.appendEnd(buffer.text());
            buffer.flush();
            return std::max(exitCode, listingExitCode);
        },
        WhenFilesFail::WriteTheRest);
}

} // namespace quorvel::cli
