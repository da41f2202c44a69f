/*
 * Shared plumbing of the commands. planThreads splits the cores between files and engine, and
 * fileWarnings and failureOf turn a file's outcome into messages and exit codes. runWithOutput
 * sends a command's writeAll to standard output or to a whole -o file. Any exception from writing
 * or committing becomes a message on `err` and the exit code kFileFailed.
 */
#include "cli/file_batch.h"

#include "output/file_write_error.h"
#include "output/reading_notices.h"
#include "output/whole_file.h"

#include <cerrno>
#include <new>
#include <stdexcept>
#include <thread>

namespace quorvel::cli {

ThreadPlan planThreads(std::size_t fileCount)
{
    // hardware_concurrency may return 0, hence the floor of 1. With 8 cores, one file (or none)
    // gives {1, 8}, 3 files give {3, 1} and 20 files give {8, 1}.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    if (fileCount <= 1)
        return {1, cores};
    return {static_cast<unsigned>(std::min<std::size_t>(cores, fileCount)), 1};
}

namespace {

std::string noWordsWarning(const FileAnalysis& file)
{
    if (!file.foundNoWords)
        return {};
    std::string warning = "no words were found in '" + file.path + "' with --format " +
                          std::string(FormatName(file.format));
    if (file.format != InputFormat::UnicodeWords)
        warning += "; for Chinese, Japanese, Thai, Hindi and other scripts use --format unicode";
    return warning;
}

std::string formatFitWarning(const FileAnalysis& file)
{
    if (!file.formatFit.suggestion)
        return {};
    // The share is truncated, not rounded: 0.376 reads as 37%.
    const auto percent = static_cast<int>(file.formatFit.missedShare * 100);
    return std::to_string(percent) + "% of the letters in '" + file.path +
           "' are in words that --format " + std::string(FormatName(file.format)) +
           " leaves out or cuts apart; use --format " +
           std::string(FormatName(*file.formatFit.suggestion));
}

} // namespace

std::vector<std::string> fileWarnings(const FileAnalysis& file)
{
    std::vector<std::string> warnings =
        output::readingNotices(file.path, file.encoding, file.cutOff);
    // Reading notices come first, and the empty strings the two helpers return when all went well
    // are dropped.
    for (const std::string& warning : {noWordsWarning(file), formatFitWarning(file)})
        if (!warning.empty())
            warnings.push_back(warning);
    return warnings;
}

FileFailure failureOf(const std::exception_ptr& error, const std::string& path)
{
    // Rethrows to sort the error by type. LagTooLargeError and std::bad_alloc both derive from
    // std::exception, so they must be caught before it: the first becomes a usage error, and the
    // second gets a message naming the file.
    try {
        std::rethrow_exception(error);
    } catch (const LagTooLargeError& e) {
        return {e.what(), kUsageError};
    } catch (const std::bad_alloc&) {
        return {"Not enough memory to analyse '" + path + "'", kFileFailed};
    } catch (const std::exception& e) {
        return {e.what(), kFileFailed};
    }
}

namespace {

// The -o file is all or nothing: by default written only when every file
// succeeded.
int runToFile(const std::vector<std::string>& inputs, const std::string& outputPath,
              std::ostream& err, const std::function<int(OutputBuffer&)>& writeAll,
              WhenFilesFail whenFilesFail)
{
    // The check runs before the -o file is opened, so naming an input as the output writes
    // nothing, and no commit can replace an input being read.
    for (const std::string& input : inputs)
        if (output::sameExistingFile(outputPath, input)) {
            err << kMessagePrefix << "-o '" << outputPath << "' is the input file '" << input
                << "'; name another output file\n";
            return kUsageError;
        }
    output::WholeFile file(outputPath);
    OutputBuffer buffer(file.stream());
    const int exitCode = writeAll(buffer);
    // Only kFileFailed can keep partial output. A usage error returns without commit even with
    // WriteTheRest, so the -o file is left as it was.
    const bool keepsWhatSucceeded =
        whenFilesFail == WhenFilesFail::WriteTheRest && exitCode == kFileFailed;
    if (exitCode != 0 && !keepsWhatSucceeded)
        return exitCode;
    file.commit();
    return exitCode;
}

int runToStream(std::ostream& out, const std::function<int(OutputBuffer&)>& writeAll)
{
    OutputBuffer buffer(out);
    const int exitCode = writeAll(buffer);
    // errno is cleared so that a failed flush reports its own errno rather than one left by
    // earlier calls. A write error recorded by the buffer takes precedence.
    errno = 0;
    out.flush();
    if (!out)
        throw std::runtime_error(
            "Cannot write to standard output: " +
            output::writeFailureReason(buffer.writeError() ? buffer.writeError() : errno));
    return exitCode;
}

} // namespace

int runWithOutput(const std::vector<std::string>& inputs, const std::string& outputPath,
                  std::ostream& out, std::ostream& err,
                  const std::function<int(OutputBuffer&)>& writeAll, WhenFilesFail whenFilesFail)
{
    try {
        if (outputPath.empty())
            return runToStream(out, writeAll);
        return runToFile(inputs, outputPath, err, writeAll, whenFilesFail);
    } catch (const std::bad_alloc&) {
        err << kMessagePrefix << "Not enough memory to write the output\n";
    } catch (const std::exception& e) {
        err << kMessagePrefix << e.what() << '\n';
    }
    return kFileFailed;
}

} // namespace quorvel::cli
