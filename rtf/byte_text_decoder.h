#pragma once

#include "rtf/code_page_decoder.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel::rtf {

// Turns the body's bytes, literal or \'hh, into UTF-16 in the code page in
// force, leaving out control characters other than the tab. One character
// of a multi-byte code page may be written half as \'hh and half as a
// literal byte: its bytes are gathered, up to `pieceBytes` at a time, and
// the converter keeps an unfinished character until flush().
class ByteTextDecoder
{
public:
    explicit ByteTextDecoder(std::size_t pieceBytes = CodePageDecoder::kPieceBytes)
        : pieceBytes_(pieceBytes)
    {
    }

    // Appends the text of `bytes` to `out`, or keeps them for later.
    void add(std::string_view bytes, int codePage, std::u16string& out);

    // Appends the text of the bytes kept so far to `out`; a character left
    // unfinished becomes the code page's substitute.
    void flush(std::u16string& out);

private:
    CodePageDecoder& decoderFor(int codePage);
    void decodeGathered(CodePageDecoder& decoder, std::string_view more, std::u16string& out);

    std::size_t pieceBytes_;
    std::vector<std::pair<int, std::unique_ptr<CodePageDecoder>>> decoders_;
    // The multi-byte code page whose bytes are gathered or wait in its
    // converter; 0 when none do.
    int streamCodePage_ = 0;
    std::string gathered_;
};

} // namespace quorvel::rtf
