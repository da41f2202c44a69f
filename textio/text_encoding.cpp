/*
 * Maps each TextEncoding to a short name for messages. The unmarked UTF-16 variants share the
 * names of the marked ones, and "unknown" is returned only for a value outside the enumerators.
 */
#include "textio/text_encoding.h"

namespace quorvel {

const char* encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf8WithBom:
        return "UTF-8 with byte order mark";
    case TextEncoding::Utf16LittleEndian:
        return "UTF-16LE";
    case TextEncoding::Utf16BigEndian:
        return "UTF-16BE";
    case TextEncoding::Windows1252:
        return "Windows-1252";
    case TextEncoding::Utf16LittleEndianUnmarked:
        return "UTF-16LE";
    case TextEncoding::Utf16BigEndianUnmarked:
        return "UTF-16BE";
    }
    return "unknown";
}

} // namespace quorvel
