#pragma once

namespace quorvel {

// The encodings a text file can be read in.
enum class TextEncoding
{
    Utf8,                      // no byte order mark, well-formed UTF-8
    Utf8WithBom,               // starts with EF BB BF
    Utf16LittleEndian,         // starts with FF FE
    Utf16BigEndian,            // starts with FE FF
    Windows1252,               // no byte order mark and not well-formed UTF-8
    Utf16LittleEndianUnmarked, // no byte order mark; NUL bytes at odd offsets
    Utf16BigEndianUnmarked,    // no byte order mark; NUL bytes at even offsets
};

// A short name for messages, e.g. "UTF-16LE".
const char* encodingName(TextEncoding encoding);

} // namespace quorvel
