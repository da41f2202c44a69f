#pragma once

#include "rtf/code_page.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel::rtf {

// Turns the body's bytes, literal or \'hh, into UTF-16 in the code page in
// force, leaving out control characters other than the tab. Bytes of a
// multi-byte code page wait for flush(): one character may be written half
// as \'hh and half as a literal byte.
class ByteTextDecoder
{
public:
    // Appends the text of `bytes` to `out`, or keeps them for flush().
    void add(std::string_view bytes, int codePage, std::u16string& out);

    // Appends the text of the bytes kept so far to `out`.
    void flush(std::u16string& out);

private:
    CodePageDecoder& decoderFor(int codePage);

    std::vector<std::pair<int, std::unique_ptr<CodePageDecoder>>> decoders_;
    std::string pending_;
    int pendingCodePage_ = 0;
};

} // namespace quorvel::rtf
