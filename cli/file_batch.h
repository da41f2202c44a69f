#pragma once

#include "cli/file_analysis.h"
#include "cli/ordered_parallel.h"
#include "cli/output_buffer.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel::cli {

// What every command does with its files: several analysed side by side,
// their output written in the order given, each failure named, and the
// output sent to standard output or to an -o file that appears whole or not
// at all.

constexpr std::string_view kMessagePrefix = "quorvel-cli: ";

// Exit codes: a file or the output failed, and a command line that cannot be
// run (a lag too large for a file, or the output named as an input).
constexpr int kFileFailed = 1;
constexpr int kUsageError = 2;

// A single file gets every core inside the engine; several files get one
// core each and run side by side.
struct ThreadPlan
{
    unsigned parallelFiles;
    unsigned engineThreads;
};

ThreadPlan planThreads(std::size_t fileCount);

// The warnings for a file, in this order: read only in part or in an
// encoding that was a guess (see output/reading_notices.h); a text not empty
// that gave no tokens in its format, naming the format that reads every
// script; a text whose words the format largely leaves out or cuts apart,
// naming the format that reads them. Empty when all went well.
std::vector<std::string> fileWarnings(const FileAnalysis& file);

// Why a file failed: the message for `error` and the exit code it calls for.
struct FileFailure
{
    std::string message;
    int exitCode = 0;
};
FileFailure failureOf(const std::exception_ptr& error, const std::string& path);

// Runs produce(path, engineThreads) for every file, plan.parallelFiles side
// by side, and passes each result, in the order given, to write(out, result)
// after warning of how it was read. At most plan.parallelFiles results are
// made or wait for their turn at any time, and one more is being written. A
// file whose produce throws, running out of memory included, is named on
// `err` with its reason and the others still run. `Result` is FileAnalysis
// or derives from it. Returns 0, or the gravest failure's exit code. Throws
// ThreadStartError when a thread cannot start.
template <class Result, class Produce, class Write>
int writeEachFile(const std::vector<std::string>& files, const ThreadPlan& plan, OutputBuffer& out,
                  std::ostream& err, Produce produce, Write write)
{
    struct Outcome
    {
        std::unique_ptr<Result> result;
        std::exception_ptr error; // why produce failed
    };
    int exitCode = 0;
    runInOrder(
        files.size(), plan.parallelFiles,
        [&](std::size_t i) {
            Outcome outcome;
            try {
                outcome.result = produce(files[i], plan.engineThreads);
            } catch (...) {
                // The message is made later: short of memory, what the file
                // held is given back first.
                outcome.error = std::current_exception();
            }
            return outcome;
        },
        [&](std::size_t i, Outcome& outcome) {
            if (outcome.error) {
                const FileFailure failure = failureOf(outcome.error, files[i]);
                err << kMessagePrefix << failure.message << '\n';
                exitCode = std::max(exitCode, failure.exitCode);
                return true;
            }
            const FileAnalysis& file = *outcome.result;
            for (const std::string& warning : fileWarnings(file))
                err << kMessagePrefix << "warning: " << warning << '\n';
            write(out, *outcome.result);
            return true;
        });
    out.flush();
    return exitCode;
}

// writeEachFile with the threads planThreads gives for the files.
template <class Result, class Produce, class Write>
int writeEachFile(const std::vector<std::string>& files, OutputBuffer& out, std::ostream& err,
                  Produce produce, Write write)
{
    return writeEachFile<Result>(files, planThreads(files.size()), out, err, std::move(produce),
                                 std::move(write));
}

// What becomes of the -o file when some input files failed.
enum class WhenFilesFail
{
    KeepOldOutput, // the -o file is left as it was
    WriteTheRest,  // the -o file gets the output of the files that succeeded
};

// Runs writeAll, which returns an exit code, on a buffer for standard output
// (`out`) or, when `outputPath` is not empty, for the -o file, which is then
// replaced whole when writeAll returned 0, or kFileFailed with
// WhenFilesFail::WriteTheRest; an -o naming one of `inputs` is refused first.
// Every failure is reported on `err`. Returns the exit code.
int runWithOutput(const std::vector<std::string>& inputs, const std::string& outputPath,
                  std::ostream& out, std::ostream& err,
                  const std::function<int(OutputBuffer&)>& writeAll,
                  WhenFilesFail whenFilesFail = WhenFilesFail::KeepOldOutput);

} // namespace quorvel::cli
