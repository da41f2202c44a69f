#include "output/temporary_file.h"

#include "output/file_write_error.h"
#include "output/signal_cleanup.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <unistd.h>

namespace quorvel::output {

namespace {

namespace fs = std::filesystem;

// The temporaries this process is writing. Another writer of the same target
// in this process must neither take one for stale nor reuse its name.
std::mutex gLiveMutex;
std::set<std::string> gLive;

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
// they were killed (SIGKILL cannot be caught): those whose process is gone,
// and those of this process's own id that it is not writing (an earlier
// process of the same id left them). A folder that cannot be listed is left
// as it is. Called with gLiveMutex held.
void removeStaleTemporaries(const fs::path& folder, const std::string& prefix)
{
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        const std::optional<pid_t> owner = temporaryOwner(name, prefix);
        if (!owner)
            continue;
        const bool ours = *owner == ::getpid();
        if ((ours && !gLive.contains(entries->path().string())) ||
            (!ours && !processExists(*owner)))
            ::unlink(entries->path().c_str());
    }
}

} // namespace

TemporaryFile::TemporaryFile(const std::string& replaced, const std::string& target)
{
    const fs::path path(replaced);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const std::string prefix = temporaryPrefix(path);
    const std::string name = (folder / (prefix + std::to_string(::getpid()) + ".tmp")).string();

    const std::lock_guard lock(gLiveMutex);
    removeStaleTemporaries(folder, prefix);
    // Registered before it exists, so that no signal leaves it behind.
    cleanupSlot_ = registerTemporary(name);
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        const int error = errno;
        releaseTemporary(cleanupSlot_);
        throw FileWriteError(FileWriteError::Step::Create, target, writeFailureReason(error));
    }
    path_ = name;
    gLive.insert(path_);
}

TemporaryFile::~TemporaryFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    remove();
}

int TemporaryFile::closeAndReplace(const std::string& replaced)
{
    const int fd = fd_;
    fd_ = -1;
    // Some file systems report a full disk only at the close.
    const int error = ::close(fd) != 0 ? errno : 0;
    if (error == 0 && std::rename(path_.c_str(), replaced.c_str()) == 0) {
        forget();
        return 0;
    }
    const int failure = error != 0 ? error : errno;
    remove();
    return failure;
}

void TemporaryFile::remove()
{
    if (path_.empty())
        return;
    ::unlink(path_.c_str());
    forget();
}

void TemporaryFile::forget()
{
    // Only once the name is gone: a signal until then still removes the file.
    const std::lock_guard lock(gLiveMutex);
    releaseTemporary(cleanupSlot_);
    cleanupSlot_ = -1;
    gLive.erase(path_);
    path_.clear();
}

} // namespace quorvel::output
