#include "rtf/byte_text_decoder.h"

#include <algorithm>

namespace quorvel::rtf {

namespace {

bool isTextCharacter(char16_t c)
{
    return c >= 0x20 || c == u'\t';
}

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

} // namespace

void ByteTextDecoder::add(std::string_view bytes, int codePage, std::u16string& out)
{
    // ASCII means itself in every code page known here, unless it may be
    // the second byte of a character that began in the bytes kept.
    if (pending_.empty() && isAscii(bytes)) {
        for (const char byte : bytes)
            if (isTextCharacter(static_cast<char16_t>(byte)))
                out.push_back(static_cast<char16_t>(byte));
        return;
    }
    codePage = SupportedCodePage(codePage);
    if (!pending_.empty() && pendingCodePage_ != codePage)
        flush(out);
    CodePageDecoder& decoder = decoderFor(codePage);
    if (!decoder.singleByte()) {
        pending_ += bytes;
        pendingCodePage_ = codePage;
        return;
    }
    for (const char byte : bytes)
        if (const char16_t c = decoder.decodeByte(static_cast<unsigned char>(byte));
            isTextCharacter(c))
            out.push_back(c);
}

void ByteTextDecoder::flush(std::u16string& out)
{
    if (pending_.empty())
        return;
    const std::size_t start = out.size();
    decoderFor(pendingCodePage_).decode(pending_, out);
    pending_.clear();
    out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
                             [](char16_t c) { return !isTextCharacter(c); }),
              out.end());
}

// Only known code pages get here, so the list stays short.
CodePageDecoder& ByteTextDecoder::decoderFor(int codePage)
{
    for (auto& [number, decoder] : decoders_)
        if (number == codePage)
            return *decoder;
    decoders_.emplace_back(codePage, std::make_unique<CodePageDecoder>(codePage));
    return *decoders_.back().second;
}

} // namespace quorvel::rtf
