#pragma once

#include <string>

namespace quorvel::output {

// The temporary file a WholeFile writes before it replaces its target:
// ".NAME.quorvel-HOST-PID.tmp" in the target's folder, after the target's
// name, the machine and the process, created with mode 0600. SIGINT, SIGTERM
// and SIGHUP remove it (see signal_cleanup.h), and so does its destruction
// unless it replaced the target.
//
// A process killed outright (SIGKILL) leaves its temporary behind; the next
// one of this machine writing the same target removes those whose process no
// longer exists, never a live one's, this process's own included.
class TemporaryFile
{
public:
    // `replaced` is the regular file to replace, links followed; `target`
    // names it in messages. Throws FileWriteError (Create) when the
    // temporary cannot be created, one of this process for the same target
    // still being written included.
    TemporaryFile(const std::string& replaced, const std::string& target);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int descriptor() const { return fd_; }

    // Closes the file, and renames it over `replaced` when the close worked;
    // the errno of the failure, 0 on success. On failure the file is removed.
    int closeAndReplace(const std::string& replaced);

private:
    void remove();
    // Lets go of the name once it is gone.
    void forget();

    std::string path_; // empty once renamed or removed
    int fd_ = -1;
    int cleanupSlot_ = -1;
};

} // namespace quorvel::output
