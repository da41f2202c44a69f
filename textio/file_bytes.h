#pragma once

#include <filesystem>
#include <string>

namespace quorvel {

// The files that reading takes.
enum class AcceptedFiles
{
    // Regular files and pipes: a pipe (the command-line tool's `<(…)`) is
    // read to its end, up to 4 GiB; a device is refused.
    RegularAndPipes,
    // Regular files only: a named pipe, a socket, a device or a folder is
    // refused before it is read, so that nothing waits for a writer that may
    // never come.
    RegularOnly,
};

// The whole content of a file. Throws std::runtime_error with a one-line
// message naming the file and the reason, e.g.
// "Cannot open 'x.txt': No such file or directory". A device (/dev/zero, a
// terminal) is refused, since it need never end; so is, under RegularOnly,
// anything but a regular file: "Cannot open 'fifo': it is a named pipe, not a
// regular file". Running out of memory throws std::bad_alloc.
std::string readFileBytes(const std::filesystem::path& file,
                          AcceptedFiles accepted = AcceptedFiles::RegularAndPipes);

} // namespace quorvel
