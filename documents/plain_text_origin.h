#pragma once

#include "textio/decode_text.h"
#include "textio/line_end.h"
#include "textio/text_encoding.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::documents {

// The bytes that save a document as plain text.
struct PlainTextBytes
{
    std::string bytes;
    TextEncoding encoding = TextEncoding::Utf8; // the encoding they are in
    // A character the document's own encoding lacks, when the text went to
    // UTF-8 for it; the user should hear of that.
    std::optional<char32_t> missingCharacter;
};

// The plain-text file a document was read from, as far as writing the
// document as plain text again needs it: the file's bytes, the encoding it
// was read in and its line end. A document typed, pasted or read from RTF has
// no such file and is written in UTF-8 with LF.
class PlainTextOrigin
{
public:
    PlainTextOrigin() = default;
    // The file's bytes and what decodeTextFile made of them.
    PlainTextOrigin(std::string bytes, const DecodedText& decoded);

    TextEncoding encoding() const { return encoding_; }
    LineEnd lineEnd() const { return lineEnd_; }

    // The bytes that save `text`, a document's text with CR LF at every
    // paragraph break (see TextDocument::analysisText).
    // When the file's bytes give exactly this text (the text is unedited, or
    // edited back), they are written as they are, byte for byte. Otherwise
    // every paragraph break gets the line end and the text the encoding,
    // or UTF-8 when that encoding lacks one of its characters.
    PlainTextBytes bytesFor(std::u16string_view text) const;

    // The document was saved as plain text in `encoding`: an edited text is
    // written in it from now on.
    void savedIn(TextEncoding encoding) { encoding_ = encoding; }

private:
    // Whether the file's bytes give exactly `text`.
    bool givesText(std::u16string_view text) const;

    std::optional<std::string> bytes_;
    TextEncoding encoding_ = TextEncoding::Utf8;
    LineEnd lineEnd_ = LineEnd::Lf;
};

} // namespace quorvel::documents
