#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::rtf {

// A colour as 0xRRGGBB.
using Rgb = uint32_t;

// The character formats a document keeps.
struct CharFormat
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int fontHalfPoints = 0;        // font size in half points; 0: the default
    std::optional<Rgb> colour;     // text colour; none: the default (automatic)
    std::optional<Rgb> background; // background colour; none: no background

    bool operator==(const CharFormat&) const = default;
};

// A stretch of text in one format. In the text, u'\n' ends a paragraph,
// U+2028 is a line break inside a paragraph and u'\t' a tab.
struct Run
{
    std::u16string text;
    CharFormat format;

    bool operator==(const Run&) const = default;
};

// A document: its runs in order. Neighbouring runs may share a format.
struct Document
{
    std::vector<Run> runs;

    bool operator==(const Document&) const = default;
};

// The largest font size kept, in half points (Word's limit of 1638 points).
inline constexpr int kMaxFontHalfPoints = 3276;

// The document in normal form, the form ReadRtf returns: no empty runs,
// neighbouring runs differ in format, font sizes within 0..kMaxFontHalfPoints
// (a negative size is the default, 0) and colours within 0xFFFFFF (the bits
// above are dropped). The text itself is kept as it is, any UTF-16 code
// unit included.
// ReadRtf(WriteRtf(d)) == Normalized(d) for every document d.
Document Normalized(Document document);

// The format as the normal form keeps it.
CharFormat Normalized(CharFormat format);

} // namespace quorvel::rtf
