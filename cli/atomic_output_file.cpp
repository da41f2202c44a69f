#include "atomic_output_file.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace quorvel::cli {

namespace {

// A hidden name next to the target, with mkstemp's placeholder.
std::string temporaryTemplate(const std::string& target)
{
    const std::filesystem::path path(target);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string name = ".";
    name += path.filename().string();
    name += ".XXXXXX";
    return (folder / name).string();
}

// mkstemp makes the file private; give it the mode a newly created file gets.
void giveUsualPermissions(int fd)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

} // namespace

AtomicOutputFile::AtomicOutputFile(std::string target) : target_(std::move(target))
{
    const std::string name = temporaryTemplate(target_);
    std::vector<char> writable(name.begin(), name.end());
    writable.push_back('\0');
    const int fd = ::mkstemp(writable.data());
    if (fd < 0)
        fail(errno);
    giveUsualPermissions(fd);
    ::close(fd);
    temporary_ = writable.data();
    stream_.open(temporary_, std::ios::binary | std::ios::trunc);
    if (!stream_)
        fail(errno);
}

AtomicOutputFile::~AtomicOutputFile()
{
    if (!committed_) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

void AtomicOutputFile::commit()
{
    errno = 0;
    stream_.close();
    if (!stream_)
        fail(errno);
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0)
        fail(errno);
    committed_ = true;
}

void AtomicOutputFile::fail(int error) const
{
    const std::string reason = error != 0 ? std::generic_category().message(error) : "write failed";
    throw std::runtime_error("Cannot write '" + target_ + "': " + reason);
}

} // namespace quorvel::cli
