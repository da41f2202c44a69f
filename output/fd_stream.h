#pragma once

#include <cstddef>
#include <streambuf>
#include <sys/types.h>

namespace quorvel::output {

// The system call that writes, as ::write; tests pass one that fails.
using WriteFunction = ssize_t (*)(int fd, const void* data, std::size_t size);

// An unbuffered stream buffer over a file descriptor: every put goes to
// `write` at once (the output is collected in large chunks before it comes
// here), partial writes and interruptions are retried, and the errno of the
// first failure is kept for the message.
class FdStreamBuf : public std::streambuf
{
public:
    explicit FdStreamBuf(WriteFunction write = nullptr);

    void setDescriptor(int fd) { fd_ = fd; }
    // The errno of the first failed write; 0 while none failed.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    bool writeAll(const char* data, std::size_t size);

    WriteFunction write_;
    int fd_ = -1;
    int error_ = 0;
};

} // namespace quorvel::output
