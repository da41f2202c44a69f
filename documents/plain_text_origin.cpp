#include "documents/plain_text_origin.h"

#include "documents/text_document.h"
#include "textio/encode_text.h"

#include <unicode/utf16.h>

namespace quorvel::documents {

PlainTextOrigin::PlainTextOrigin(std::string bytes, const DecodedText& decoded)
    : bytes_(std::move(bytes)), encoding_(decoded.encoding), lineEnd_(decoded.lineEnd)
{
}

bool PlainTextOrigin::givesText(std::u16string_view text) const
{
    // The document's text when the file was opened, made again: the bytes
    // were kept rather than this text, which takes up to twice as much.
    return bytes_ && TextDocument(decodeTextFile(*bytes_).text).analysisText() == text;
}

PlainTextBytes PlainTextOrigin::bytesFor(std::u16string_view text) const
{
    if (givesText(text))
        return {*bytes_, encoding_, std::nullopt};
    const std::u16string lines = withLineEnds(text, lineEnd_);
    std::size_t missingAt = 0;
    if (std::optional<std::string> bytes = encodeText(lines, encoding_, &missingAt))
        return {std::move(*bytes), encoding_, std::nullopt};
    UChar32 missing = 0;
    U16_GET(lines, 0, missingAt, lines.size(), missing);
    return {utf8Of(lines), TextEncoding::Utf8, static_cast<char32_t>(missing)};
}

} // namespace quorvel::documents
