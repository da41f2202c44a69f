#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace quorvel::cli {

// An output file that appears complete or not at all: the text goes to a
// temporary file in the target's folder, which commit() renames over the
// target. Destroyed without commit(), it removes the temporary file and
// leaves any existing target untouched.
class AtomicOutputFile
{
public:
    // Throws std::runtime_error naming `target` when the temporary file
    // cannot be created.
    explicit AtomicOutputFile(std::string target);
    ~AtomicOutputFile();
    AtomicOutputFile(const AtomicOutputFile&) = delete;
    AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

    std::ostream& stream() { return stream_; }

    // Closes the temporary file and renames it to the target. Throws
    // std::runtime_error naming the target when writing or renaming failed.
    void commit();

private:
    [[noreturn]] void fail(int error) const;

    std::string target_;
    std::filesystem::path temporary_;
    std::ofstream stream_;
    bool committed_ = false;
};

} // namespace quorvel::cli
