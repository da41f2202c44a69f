#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace quorvel::cli {

// Collects output text and hands it to a stream in large chunks, so that
// millions of short lines cost a handful of writes.
class OutputBuffer
{
public:
    static constexpr std::size_t kDefaultChunk = std::size_t{1} << 20;

    explicit OutputBuffer(std::ostream& sink, std::size_t chunk = kDefaultChunk);

    // The pending text, to append to directly; call flushIfFull() now and then.
    std::string& text() { return text_; }
    void append(std::string_view s) { text_ += s; }

    void flushIfFull()
    {
        if (text_.size() >= chunk_)
            flush();
    }
    void flush();

    // The errno of the first write the sink refused, 0 while none was; later
    // writes may have changed errno by the time the failure is reported.
    int writeError() const { return writeError_; }

private:
    std::ostream& sink_;
    std::size_t chunk_;
    std::string text_;
    int writeError_ = 0;
};

} // namespace quorvel::cli
