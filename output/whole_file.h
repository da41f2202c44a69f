#pragma once

#include "output/fd_stream.h"
#include "output/file_write_error.h"
#include "output/temporary_file.h"

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace quorvel::output {

// A file written whole or not at all, for every front end: the tool's -o,
// the window's Save As, the chart's pictures and data.
//
// A regular file (or the file a symbolic link leads to, however many links
// deep; the links stay) appears complete or not at all: the bytes go to a
// TemporaryFile in the same folder, which commit() renames over it, with the
// old file's mode and, when running as root, its owner and group. A file with
// other hard links is replaced too: the other names keep the old content.
// Destroyed without commit(), or on SIGINT, SIGTERM or SIGHUP, the temporary
// file is removed and any existing file is untouched.
//
// Anything else is written in place: a device (/dev/null, /dev/full), a
// named pipe, and the names of this process's own descriptors (/dev/stdout,
// /dev/stderr, /dev/fd/N, /proc/self/fd/N), which are written through the
// descriptor itself, so that a shell's redirection, appending included, holds.
//
// Every failure throws FileWriteError naming the target as given.
class WholeFile
{
public:
    enum class Sync
    {
        No,              // the system writes the data back when it likes
        BeforeReplacing, // the data reach the disk before the rename (fsync)
    };

    // Refuses a folder and a write-protected file (for root too), and a file
    // that cannot be created or opened.
    explicit WholeFile(std::string target, Sync sync = Sync::No, WriteFunction write = nullptr);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // For writing in many small pieces; a failure shows at commit().
    std::ostream& stream() { return stream_; }
    // Writes at once, and throws at once when the writing fails.
    void write(std::string_view bytes);

    // Finishes the writing and, for a replaced file, renames the temporary
    // file over it. A full disk is said to be one.
    void commit();

private:
    // Opens a device, a pipe or our own descriptor; false for a regular file
    // or none.
    bool openInPlace();
    // Opens the temporary file that replaces a regular file.
    void openTemporary();
    FileWriteError cannotCreate(int error) const;
    [[noreturn]] void fail(int error) const;

    std::string target_;   // as given, for messages
    std::string replaced_; // the regular file to replace; empty when written in place
    std::unique_ptr<TemporaryFile> temporary_;
    int inPlaceFd_ = -1; // a device, a pipe or our own descriptor
    Sync sync_;
    FdStreamBuf buffer_;
    std::ostream stream_;
};

// Writes `bytes` to `target` whole or not at all.
void writeWholeFile(std::string target, std::string_view bytes,
                    WholeFile::Sync sync = WholeFile::Sync::No);

// Whether the two paths name the same existing file (same device and inode,
// links followed), however they are spelt.
bool sameExistingFile(const std::string& a, const std::string& b);

} // namespace quorvel::output
