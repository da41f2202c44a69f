#pragma once

#include <stdexcept>
#include <string>

namespace quorvel::output {

// A file that could not be written, with a message that names the file and
// says why: "Cannot create 'FILE': REASON" when the file (or the temporary
// it is written into) could not be opened, "Cannot save 'FILE': REASON" when
// the target refuses to be replaced or the writing or the replacing failed.
// A front end that shows the file under another name words its own message
// from step(), file() and reason().
class FileWriteError : public std::runtime_error
{
public:
    enum class Step
    {
        Create, // opening the file for writing
        Save,   // replacing the file, writing to it, closing it
    };

    FileWriteError(Step step, std::string file, std::string reason);

    Step step() const { return step_; }
    const std::string& file() const { return file_; }
    const std::string& reason() const { return reason_; }

private:
    Step step_;
    std::string file_;
    std::string reason_;
};

// The reason to give for a write that failed with this errno: "the disk is
// full" for a full disk, the system's words otherwise, and "write failed"
// for a failure without an errno (0).
std::string writeFailureReason(int error);

} // namespace quorvel::output
