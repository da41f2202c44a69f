#include "textio/file_bytes.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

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

bool isDevice(const struct stat& status)
{
    return S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode);
}

// What a file that is not a regular one is, in words.
const char* kindOf(const struct stat& status)
{
    if (S_ISDIR(status.st_mode))
        return "a folder";
    if (S_ISFIFO(status.st_mode))
        return "a named pipe";
    if (S_ISSOCK(status.st_mode))
        return "a socket";
    if (isDevice(status))
        return "a device";
    return "a special file";
}

void refuseUnlessRegular(const std::filesystem::path& file, const struct stat& status)
{
    if (!S_ISREG(status.st_mode))
        throw std::runtime_error("Cannot open '" + file.string() + "': it is " + kindOf(status) +
                                 ", not a regular file");
}

// Opens the file for reading. Under RegularOnly what it is gets checked
// first, without opening it: opening a named pipe waits for a writer, and
// opening a device may do something of its own. It is opened without that
// wait all the same, should it have been replaced in between.
FileHandle openForReading(const std::filesystem::path& file, AcceptedFiles accepted)
{
    errno = 0;
    if (accepted == AcceptedFiles::RegularAndPipes) {
        FileHandle handle(std::fopen(file.c_str(), "rb"));
        if (!handle)
            throwFileError("open", file, errno);
        return handle;
    }
    struct stat status = {};
    if (::stat(file.c_str(), &status) != 0)
        throwFileError("open", file, errno);
    refuseUnlessRegular(file, status);
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        throwFileError("open", file, errno);
    FileHandle handle(::fdopen(descriptor, "rb"));
    if (!handle) {
        const int error = errno;
        ::close(descriptor);
        throwFileError("open", file, error);
    }
    return handle;
}

} // namespace

std::string readFileBytes(const std::filesystem::path& file, AcceptedFiles accepted)
{
    const FileHandle handle = openForReading(file, accepted);
    struct stat status = {};
    if (::fstat(::fileno(handle.get()), &status) == 0) {
        if (accepted == AcceptedFiles::RegularOnly)
            refuseUnlessRegular(file, status);
        // A device such as /dev/zero or a terminal has no end to wait for.
        else if (isDevice(status))
            throw std::runtime_error("Cannot read '" + file.string() +
                                     "': it is a device, not a text file");
    }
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
