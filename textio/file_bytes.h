#pragma once

#include <filesystem>
#include <string>

namespace quorvel {

// The whole content of a file. Throws std::runtime_error with a one-line
// message naming the file and the reason, e.g.
// "Cannot open 'x.txt': No such file or directory". A device (/dev/zero, a
// terminal) is refused, and a pipe is read up to 4 GiB, since neither need
// ever end. Running out of memory throws std::bad_alloc.
std::string readFileBytes(const std::filesystem::path& file);

} // namespace quorvel
