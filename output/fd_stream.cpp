/*
 * Writes a stream's bytes straight to a descriptor through the write function: single characters
 * and runs both go to writeAll, which loops until every byte is out. The first errno is kept, and
 * from then on every put fails at once.
 */
#include "output/fd_stream.h"

#include <cerrno>
#include <unistd.h>

namespace quorvel::output {

FdStreamBuf::FdStreamBuf(WriteFunction write) : write_(write ? write : ::write) {}

FdStreamBuf::int_type FdStreamBuf::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return writeAll(&byte, 1) ? c : traits_type::eof();
}

std::streamsize FdStreamBuf::xsputn(const char* s, std::streamsize n)
{
    return writeAll(s, static_cast<std::size_t>(n)) ? n : 0;
}

bool FdStreamBuf::writeAll(const char* data, std::size_t size)
{
    if (error_ != 0)
        return false;
    while (size > 0) {
        const ssize_t written = write_(fd_, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            // A failure that left errno at 0 still counts as EIO, so error() is nonzero after any
            // failure.
            error_ = errno != 0 ? errno : EIO;
            return false;
        }
        if (written == 0) { // no progress and no reason: give up rather than spin
            error_ = EIO;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace quorvel::output
