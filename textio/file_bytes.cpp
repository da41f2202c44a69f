#include "textio/file_bytes.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>

namespace quorvel {

namespace {

constexpr std::size_t kMaxStreamBytes = std::size_t{4} << 30;

// Closes a C file when its handle goes out of scope.
struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void throwFileError(const char* action, const std::filesystem::path& file, int error)
{
    throw std::runtime_error(std::string("Cannot ") + action + " '" + file.string() +
                             "': " + std::generic_category().message(error));
}

// The file's size as a hint for the buffer, or 0 when it is not known.
std::size_t expectedSize(const std::filesystem::path& file)
{
    std::error_code ignored;
    const std::uintmax_t size = std::filesystem::file_size(file, ignored);
    return ignored ? 0 : static_cast<std::size_t>(size);
}

} // namespace

std::string readFileBytes(const std::filesystem::path& file)
{
    errno = 0;
    const FileHandle handle(std::fopen(file.c_str(), "rb"));
    if (!handle)
        throwFileError("open", file, errno);
    // A device such as /dev/zero or a terminal has no end to wait for.
    struct stat status = {};
    if (::fstat(::fileno(handle.get()), &status) == 0 &&
        (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)))
        throw std::runtime_error("Cannot read '" + file.string() +
                                 "': it is a device, not a text file");
    // A pipe has no size to trust either: it is read up to a bound.
    const bool regular = S_ISREG(status.st_mode);
    std::string bytes;
    bytes.reserve(expectedSize(file));
    char chunk[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, handle.get())) > 0) {
        if (!regular && bytes.size() + got > kMaxStreamBytes)
            throw std::runtime_error("Cannot read '" + file.string() +
                                     "': it gives more than 4 GiB, more than a text to analyse");
        bytes.append(chunk, got);
    }
    if (std::ferror(handle.get()))
        throwFileError("read", file, errno);
    return bytes;
}

} // namespace quorvel
