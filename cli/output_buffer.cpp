#include "output_buffer.h"

namespace quorvel::cli {

OutputBuffer::OutputBuffer(std::ostream& sink, std::size_t chunk) : sink_(sink), chunk_(chunk)
{
    // A line may pass the chunk size before the next check.
    text_.reserve(chunk + 4096);
}

void OutputBuffer::flush()
{
    sink_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
}

} // namespace quorvel::cli
