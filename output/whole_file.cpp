#include "output/whole_file.h"

#include "output/file_write_error.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quorvel::output {

namespace {

namespace fs = std::filesystem;

// The descriptor a name such as /dev/stdout or /proc/self/fd/3 stands for.
std::optional<int> ownDescriptor(const std::string& path)
{
    if (path == "/dev/stdout")
        return 1;
    if (path == "/dev/stderr")
        return 2;
    for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!path.starts_with(prefix))
            continue;
        const std::string digits = path.substr(prefix.size());
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::stoi(digits);
    }
    return std::nullopt;
}

// The path a chain of symbolic links ends at; the last name may not exist yet.
std::optional<std::string> followLinks(const std::string& start)
{
    fs::path path = start;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status = {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path.string();
        std::error_code error;
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            return std::nullopt;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::nullopt;
}

// Whether we may write the file. Root may write anything, so for root a file
// that grants nobody write permission counts as write-protected.
bool writable(const std::string& path, const struct stat& status)
{
    if (::geteuid() == 0)
        return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// A new file gets the mode a newly created file gets; a replaced one keeps
// its own, and under root its owner and group.
void giveModeOf(int fd, const struct stat* existing)
{
    if (!existing) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        return;
    }
    if (::geteuid() == 0 && ::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
        // A file system without owners keeps its own; the content still goes.
    }
    ::fchmod(fd, existing->st_mode & 07777);
}

} // namespace

WholeFile::WholeFile(std::string target, Sync sync, WriteFunction write)
    : target_(std::move(target)), sync_(sync), buffer_(write), stream_(&buffer_)
{
    if (!openInPlace())
        openTemporary();
}

FileWriteError WholeFile::cannotCreate(int error) const
{
    return FileWriteError(FileWriteError::Step::Create, target_, writeFailureReason(error));
}

bool WholeFile::openInPlace()
{
    int fd = -1;
    if (const std::optional<int> own = ownDescriptor(target_)) {
        fd = ::fcntl(*own, F_DUPFD_CLOEXEC, 0);
    } else {
        struct stat status = {};
        if (::stat(target_.c_str(), &status) != 0) {
            if (errno != ENOENT)
                throw cannotCreate(errno);
            return false;
        }
        if (S_ISDIR(status.st_mode))
            fail(EISDIR);
        if (S_ISREG(status.st_mode))
            return false;
        fd = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC); // a device or a pipe
    }
    if (fd < 0)
        throw cannotCreate(errno);
    inPlaceFd_ = fd;
    buffer_.setDescriptor(fd);
    return true;
}

void WholeFile::openTemporary()
{
    const std::optional<std::string> resolved = followLinks(target_);
    if (!resolved)
        throw cannotCreate(ELOOP);
    replaced_ = *resolved;
    struct stat existing = {};
    const bool exists = ::stat(replaced_.c_str(), &existing) == 0;
    if (exists && !writable(replaced_, existing))
        throw FileWriteError(FileWriteError::Step::Save, target_, "the file is write-protected");
    temporary_ = std::make_unique<TemporaryFile>(replaced_, target_);
    giveModeOf(temporary_->descriptor(), exists ? &existing : nullptr);
    buffer_.setDescriptor(temporary_->descriptor());
}

WholeFile::~WholeFile()
{
    if (inPlaceFd_ >= 0)
        ::close(inPlaceFd_);
}

void WholeFile::write(std::string_view bytes)
{
    stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (buffer_.error() != 0)
        fail(buffer_.error());
    if (!stream_)
        fail(0);
}

void WholeFile::commit()
{
    stream_.flush();
    if (buffer_.error() != 0)
        fail(buffer_.error());
    if (!stream_)
        fail(0);
    if (!temporary_) {
        const int fd = inPlaceFd_;
        inPlaceFd_ = -1;
        if (::close(fd) != 0)
            fail(errno);
        return;
    }
    // A file system that cannot sync (EINVAL) still gets the file.
    if (sync_ == Sync::BeforeReplacing && ::fsync(temporary_->descriptor()) != 0 && errno != EINVAL)
        fail(errno);
    const int error = temporary_->closeAndReplace(replaced_);
    temporary_.reset();
    if (error != 0)
        fail(error);
}

void WholeFile::fail(int error) const
{
    throw FileWriteError(FileWriteError::Step::Save, target_, writeFailureReason(error));
}

void writeWholeFile(std::string target, std::string_view bytes, WholeFile::Sync sync)
{
    WholeFile file(std::move(target), sync);
    file.write(bytes);
    file.commit();
}

bool sameExistingFile(const std::string& a, const std::string& b)
{
    struct stat x = {}, y = {};
    return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
           x.st_ino == y.st_ino;
}

} // namespace quorvel::output
