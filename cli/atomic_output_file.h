#pragma once

#include "cli/fd_stream.h"

#include <ostream>
#include <string>

namespace quorvel::cli {

// The -o file. A regular file (or the file a symbolic link leads to, however
// many links deep; the links stay) appears complete or not at all: the text
// goes to a temporary file in the same folder, which commit() renames over
// it, with the old file's mode and, when running as root, its owner and
// group. A file with other hard links is replaced too: the other names keep
// the old content. Destroyed without commit(), or on SIGINT, SIGTERM or
// SIGHUP, the temporary file is removed and any existing file is untouched.
//
// The temporary is named ".NAME.quorvel-HOST-PID.tmp" after the file, the
// machine and the process. A process killed outright (SIGKILL) leaves its
// temporary behind; the next one writing the same file on the same machine
// removes those whose process no longer exists, never a live run's.
//
// Anything else is written in place: a device (/dev/null, /dev/full), a
// named pipe, and the names of this process's own descriptors (/dev/stdout,
// /dev/stderr, /dev/fd/N, /proc/self/fd/N), which are written through the
// descriptor itself, so that a shell's redirection, appending included, holds.
class AtomicOutputFile
{
public:
    // Throws std::runtime_error naming `target` when it is a folder, a
    // write-protected file (for root too), or cannot be created or opened.
    explicit AtomicOutputFile(std::string target, WriteFunction write = nullptr);
    ~AtomicOutputFile();
    AtomicOutputFile(const AtomicOutputFile&) = delete;
    AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

    std::ostream& stream() { return stream_; }

    // Finishes the writing and, for a replaced file, renames the temporary
    // file over it. Throws std::runtime_error naming the target when writing
    // or renaming failed; a full disk is said to be one.
    void commit();

private:
    [[noreturn]] void fail(int error) const;
    void removeTemporary();

    std::string target_;    // as given, for messages
    std::string replaced_;  // the regular file to replace; empty when written in place
    std::string temporary_; // the temporary file, while there is one
    int fd_ = -1;
    FdStreamBuf buffer_;
    std::ostream stream_;
    bool committed_ = false;
};

// Whether the two paths name the same existing file (same device and inode,
// links followed), however they are spelt.
bool sameExistingFile(const std::string& a, const std::string& b);

// The reason to give for a failed write with this errno.
std::string writeFailureReason(int error);

} // namespace quorvel::cli
