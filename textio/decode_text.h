#pragma once

#include "textio/line_end.h"
#include "textio/text_encoding.h"

#include <string>
#include <string_view>

namespace quorvel {

// A file's content as the analysis reads it, with the encoding it was read in.
struct DecodedText
{
    std::u16string text; // UTF-16, CR LF at every paragraph break
    TextEncoding encoding = TextEncoding::Utf8;
    // The line end of the file's first line break (see firstLineEnd).
    LineEnd lineEnd = LineEnd::Lf;

    // True when the bytes were not UTF-8 and were read as Windows-1252, which
    // is a guess the user should hear about.
    bool fellBackToWindows1252() const { return encoding == TextEncoding::Windows1252; }
    // True when the bytes had no byte order mark but their NUL bytes showed
    // UTF-16, another guess to tell the user of.
    bool guessedUtf16() const
    {
        return encoding == TextEncoding::Utf16LittleEndianUnmarked ||
               encoding == TextEncoding::Utf16BigEndianUnmarked;
    }
};

// Turns a file's bytes into text: a UTF-8 or UTF-16 byte order mark decides
// the encoding and is dropped (ill-formed UTF-8 after a UTF-8 mark becomes
// U+FFFD); without one the bytes are UTF-16 if their NUL bytes say so (see
// detectUnmarkedUtf16), else UTF-8 if they are well-formed UTF-8, and
// Windows-1252 otherwise. Every LF, CR LF and lone CR becomes CR LF; the
// first of them tells the line end.
DecodedText decodeTextFile(std::string_view bytes);

} // namespace quorvel
