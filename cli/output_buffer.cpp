#include "cli/output_buffer.h"

#include <cerrno>

namespace quorvel::cli {

OutputBuffer::OutputBuffer(std::ostream& sink, std::size_t chunk) : sink_(sink), chunk_(chunk)
{
    // A line may pass the chunk size before the next check.
    text_.reserve(chunk + 4096);
}

void OutputBuffer::flush()
{
    const bool wasGood = sink_.good();
    errno = 0;
    sink_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    if (wasGood && !sink_.good() && writeError_ == 0)
        writeError_ = errno != 0 ? errno : EIO;
    text_.clear();
}

} // namespace quorvel::cli
