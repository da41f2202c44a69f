#include "cli/atomic_output_file.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quorvel::cli {

namespace {

namespace fs = std::filesystem;

// The temporary file a signal handler removes before the program dies. The
// program has one output file at a time; the name is written before the
// file is created and the flag cleared before the file is gone, so the
// handler never removes anything but our own file.
constexpr std::array kCleanupSignals = {SIGINT, SIGTERM, SIGHUP};
char gTemporary[PATH_MAX];
volatile std::sig_atomic_t gHaveTemporary = 0;
std::array<struct sigaction, kCleanupSignals.size()> gPrevious;
std::array<bool, kCleanupSignals.size()> gInstalled = {};

// Only async-signal-safe calls: unlink, sigaction, raise.
extern "C" void removeTemporaryAndRaise(int signal)
{
    if (gHaveTemporary)
        ::unlink(gTemporary);
    for (std::size_t i = 0; i < kCleanupSignals.size(); ++i)
        if (kCleanupSignals[i] == signal && gInstalled[i])
            ::sigaction(signal, &gPrevious[i], nullptr);
    ::raise(signal); // delivered with the earlier action once this handler returns
}

// A signal that was ignored when the program started (nohup) stays ignored.
void installCleanupHandlers()
{
    struct sigaction action = {};
    action.sa_handler = removeTemporaryAndRaise;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kCleanupSignals.size(); ++i) {
        struct sigaction current = {};
        if (::sigaction(kCleanupSignals[i], nullptr, &current) != 0 ||
            current.sa_handler == SIG_IGN)
            continue;
        gInstalled[i] = ::sigaction(kCleanupSignals[i], &action, &gPrevious[i]) == 0;
    }
}

void removeCleanupHandlers()
{
    for (std::size_t i = 0; i < kCleanupSignals.size(); ++i)
        if (gInstalled[i]) {
            ::sigaction(kCleanupSignals[i], &gPrevious[i], nullptr);
            gInstalled[i] = false;
        }
}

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

// This machine's name as it goes into a file name: letters, digits, '.',
// '-' and '_' kept, anything else '_'.
std::string hostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    std::string host = name;
    for (char& c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
            c = '_';
    return host;
}

// The part of a temporary file's name before the process id:
// ".NAME.quorvel-HOST-". On a folder shared between machines, the host keeps
// apart runs whose process ids are alike.
std::string temporaryPrefix(const fs::path& target)
{
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".quorvel-";
    prefix += hostName();
    prefix += '-';
    return prefix;
}

// The process id of a temporary named `name` by this machine for the target
// whose prefix is `prefix`; none for any other name.
std::optional<pid_t> temporaryOwner(std::string_view name, std::string_view prefix)
{
    constexpr std::string_view kSuffix = ".tmp";
    if (!name.starts_with(prefix) || !name.ends_with(kSuffix))
        return std::nullopt;
    const std::string_view digits =
        name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const pid_t pid = static_cast<pid_t>(std::stol(std::string(digits)));
    return pid > 0 ? std::optional<pid_t>(pid) : std::nullopt;
}

bool processExists(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Removes the temporaries of the target that runs on this machine left when
// they were killed (SIGKILL cannot be caught): those whose process is gone.
// A temporary of this process's own id is stale too, as it has none yet. A
// folder that cannot be listed is left as it is.
void removeStaleTemporaries(const fs::path& folder, const std::string& prefix)
{
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        const std::optional<pid_t> owner = temporaryOwner(name, prefix);
        if (owner && (*owner == ::getpid() || !processExists(*owner)))
            ::unlink(entries->path().c_str());
    }
}

} // namespace

AtomicOutputFile::AtomicOutputFile(std::string target, WriteFunction write)
    : target_(std::move(target)), buffer_(write), stream_(&buffer_)
{
    if (const std::optional<int> own = ownDescriptor(target_)) {
        fd_ = ::fcntl(*own, F_DUPFD_CLOEXEC, 0);
        if (fd_ < 0)
            fail(errno);
        buffer_.setDescriptor(fd_);
        return;
    }
    struct stat status = {};
    if (::stat(target_.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            fail(EISDIR);
        if (!S_ISREG(status.st_mode)) { // a device or a named pipe
            fd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (fd_ < 0)
                fail(errno);
            buffer_.setDescriptor(fd_);
            return;
        }
    } else if (errno != ENOENT) {
        fail(errno);
    }

    const std::optional<std::string> resolved = followLinks(target_);
    if (!resolved)
        fail(ELOOP);
    replaced_ = *resolved;
    struct stat existing = {};
    const bool exists = ::stat(replaced_.c_str(), &existing) == 0;
    if (exists && !writable(replaced_, existing))
        throw std::runtime_error("Cannot write '" + target_ + "': the file is write-protected");

    // A hidden name next to the file that says which run writes it.
    const fs::path path(replaced_);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const std::string prefix = temporaryPrefix(path);
    const std::string name = (folder / (prefix + std::to_string(::getpid()) + ".tmp")).string();
    if (name.size() >= sizeof gTemporary)
        fail(ENAMETOOLONG);
    removeStaleTemporaries(folder, prefix);
    installCleanupHandlers();
    std::memcpy(gTemporary, name.c_str(), name.size() + 1);
    gHaveTemporary = 1;
    fd_ = ::open(gTemporary, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        const int error = errno;
        gHaveTemporary = 0;
        removeCleanupHandlers();
        fail(error);
    }
    temporary_ = gTemporary;
    giveModeOf(fd_, exists ? &existing : nullptr);
    buffer_.setDescriptor(fd_);
}

AtomicOutputFile::~AtomicOutputFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_)
        removeTemporary();
}

void AtomicOutputFile::removeTemporary()
{
    if (temporary_.empty())
        return;
    gHaveTemporary = 0;
    ::unlink(temporary_.c_str());
    temporary_.clear();
    removeCleanupHandlers();
}

void AtomicOutputFile::commit()
{
    stream_.flush();
    if (buffer_.error() != 0)
        fail(buffer_.error());
    if (!stream_)
        fail(0);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) // some file systems report a full disk only here
        fail(errno);
    if (!temporary_.empty()) {
        if (std::rename(temporary_.c_str(), replaced_.c_str()) != 0)
            fail(errno);
        gHaveTemporary = 0;
        temporary_.clear();
        removeCleanupHandlers();
    }
    committed_ = true;
}

void AtomicOutputFile::fail(int error) const
{
    throw std::runtime_error("Cannot write '" + target_ + "': " + writeFailureReason(error));
}

bool sameExistingFile(const std::string& a, const std::string& b)
{
    struct stat x = {}, y = {};
    return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
           x.st_ino == y.st_ino;
}

std::string writeFailureReason(int error)
{
    if (error == ENOSPC)
        return "no space left on the disk";
    if (error == 0)
        return "write failed";
    return std::generic_category().message(error);
}

} // namespace quorvel::cli
