/*
 * Builds the message of a FileWriteError from its step, file and reason, and turns an errno into
 * the words of that reason.
 */
#include "output/file_write_error.h"

#include <cerrno>
#include <system_error>

namespace quorvel::output {

namespace {

std::string messageOf(FileWriteError::Step step, const std::string& file, const std::string& reason)
{
    const char* what = step == FileWriteError::Step::Create ? "Cannot create '" : "Cannot save '";
    return what + file + "': " + reason;
}

} // namespace

FileWriteError::FileWriteError(Step step, std::string file, std::string reason)
    : std::runtime_error(messageOf(step, file, reason)), step_(step), file_(std::move(file)),
      reason_(std::move(reason))
{
}

std::string writeFailureReason(int error)
{
    if (error == ENOSPC)
        return "the disk is full";
    // 0 is checked before asking for the system's words, which for 0 would name no failure.
    if (error == 0)
        return "write failed";
    return std::generic_category().message(error);
}

} // namespace quorvel::output
