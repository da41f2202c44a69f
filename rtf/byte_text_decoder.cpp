/*
 * Turns runs of body bytes into UTF-16 in one of three ways: a pure-ASCII run is copied, a
 * single-byte page goes through its decoder's table, and a multi-byte page gathers bytes and hands
 * them to that page's CodePageDecoder, which keeps an unfinished character between calls. While
 * streamCodePage_ is set the ASCII shortcut is off, and a page switch or flush() drains it, so
 * flush() must follow the last add().
 */
#include "rtf/byte_text_decoder.h"

#include "rtf/code_page.h"

#include <algorithm>

namespace quorvel::rtf {

namespace {

bool isTextCharacter(char16_t c)
{
    return c >= 0x20 || c == u'\t';
}

bool isAscii(std::string_view bytes)
{
    // The cast matters where char is signed: byte 0xE9 would otherwise be negative and pass as
    // below 0x80.
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

void dropControlCharacters(std::u16string& text, std::size_t from)
{
    text.erase(std::remove_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                              [](char16_t c) { return !isTextCharacter(c); }),
               text.end());
}

} // namespace

void ByteTextDecoder::add(std::string_view bytes, int codePage, std::u16string& out)
{
    // ASCII means itself in every code page known here, unless it may be
    // the second byte of a character that began before.
    if (streamCodePage_ == 0 && isAscii(bytes)) {
        for (const char byte : bytes)
            if (isTextCharacter(static_cast<char16_t>(byte)))
                out.push_back(static_cast<char16_t>(byte));
        return;
    }
    codePage = SupportedCodePage(codePage);
    // Bytes pending under another page are finished with that page's decoder first, so they never
    // combine with bytes of this one.
    if (streamCodePage_ != 0 && streamCodePage_ != codePage)
        flush(out);
    CodePageDecoder& decoder = decoderFor(codePage);
    if (!decoder.singleByte()) {
        streamCodePage_ = codePage;
        // With pieceBytes_ 8 and 5 bytes gathered, a 3-byte run makes 8, which is not below 8, so
        // all 8 are decoded now.
        if (gathered_.size() + bytes.size() < pieceBytes_)
            gathered_ += bytes;
        else
            decodeGathered(decoder, bytes, out);
        return;
    }
    for (const char byte : bytes)
        if (const char16_t c = decoder.decodeByte(static_cast<unsigned char>(byte));
            isTextCharacter(c))
            out.push_back(c);
}

void ByteTextDecoder::flush(std::u16string& out)
{
    if (streamCodePage_ == 0)
        return;
    CodePageDecoder& decoder = decoderFor(streamCodePage_);
    decodeGathered(decoder, {}, out);
    const std::size_t start = out.size();
    decoder.finish(out);
    dropControlCharacters(out, start);
    streamCodePage_ = 0;
}

// Decodes the bytes gathered and then `more`, without copying `more`.
void ByteTextDecoder::decodeGathered(CodePageDecoder& decoder, std::string_view more,
                                     std::u16string& out)
{
    const std::size_t start = out.size();
    decoder.decode(gathered_, out);
    gathered_.clear();
    decoder.decode(more, out);
    dropControlCharacters(out, start);
}

// Only known code pages get here, so the list stays short.
CodePageDecoder& ByteTextDecoder::decoderFor(int codePage)
{
    for (auto& [number, decoder] : decoders_)
        if (number == codePage)
            return *decoder;
    // The unique_ptr keeps each decoder at one address, so references returned earlier survive the
    // vector growing.
    decoders_.emplace_back(codePage, std::make_unique<CodePageDecoder>(codePage, pieceBytes_));
    return *decoders_.back().second;
}

} // namespace quorvel::rtf
