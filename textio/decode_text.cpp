/*
 * Decodes a file's bytes into UTF-16 text. A byte order mark, when present, fixes the encoding and
 * is cut off before decodeMarkedText runs. Without one, decodeUnmarkedText tries unmarked UTF-16,
 * then strict UTF-8, then Windows-1252. The line end is read from the decoded text before every
 * break is rewritten as CR LF.
 */
#include "textio/decode_text.h"

#include "textio/byte_order_mark.h"
#include "textio/paragraph_breaks.h"
#include "textio/unmarked_utf16.h"
#include "textio/utf16_decoder.h"
#include "textio/utf8_decoder.h"
#include "textio/windows1252_decoder.h"

#include <optional>

namespace quorvel {

namespace {

DecodedText decodeMarkedText(std::string_view body, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf16LittleEndian:
        return {decodeUtf16(body, std::endian::little), encoding};
    case TextEncoding::Utf16BigEndian:
        return {decodeUtf16(body, std::endian::big), encoding};
    default:
        // Only a UTF-8 mark reaches this case, and Replace turns each ill-formed part into U+FFFD
        // instead of giving up.
        return {*decodeUtf8(body, IllFormedUtf8::Replace), encoding};
    }
}

DecodedText decodeUnmarkedText(std::string_view bytes)
{
    // UTF-16 is tried before UTF-8 because NUL bytes are well-formed UTF-8, so "a\0b\0" would
    // otherwise be read as UTF-8 with NULs.
    if (const std::optional<std::endian> order = detectUnmarkedUtf16(bytes))
        return {decodeUtf16(bytes, *order), *order == std::endian::little
                                                ? TextEncoding::Utf16LittleEndianUnmarked
                                                : TextEncoding::Utf16BigEndianUnmarked};
    if (std::optional<std::u16string> utf8 = decodeUtf8(bytes, IllFormedUtf8::Reject))
        return {std::move(*utf8), TextEncoding::Utf8};
    return {decodeWindows1252(bytes), TextEncoding::Windows1252};
}

} // namespace

DecodedText decodeTextFile(std::string_view bytes)
{
    DecodedText decoded;
    if (const std::optional<ByteOrderMark> mark = detectByteOrderMark(bytes))
        decoded = decodeMarkedText(bytes.substr(mark->length), mark->encoding);
    else
        decoded = decodeUnmarkedText(bytes);
    // This has to come before the rewrite: after it, every break is CR LF and the original line
    // end can no longer be seen.
    decoded.lineEnd = firstLineEnd(decoded.text);
    decoded.text = withCrLfParagraphBreaks(std::move(decoded.text));
    return decoded;
}

} // namespace quorvel
