#pragma once

#include "analysis/segmentation.h"

#include <optional>
#include <string_view>

namespace quorvel {

// How well a format reads the words of a text. The text's words are taken
// here as its runs of letters and combining marks (Unicode categories L and
// M); a word counts as missed when the format leaves any of its letters out
// of every token or cuts it into several tokens, as the standard format cuts
// Uthmani Arabic at U+06E1 and U+0670. The formats that put every character
// in a token (lines, spaces, tabs) and Unicode words, the format for every
// script, are not measured: they miss nothing here.
struct FormatFit
{
    double missedShare = 0; // the letters of the missed words, of all the letters
    // A format that reads the text, when over a third of its letters are
    // missed: Arabic when most of the missed letters are Arabic script that
    // the Arabic format reads, otherwise Unicode words; never the format
    // measured.
    std::optional<InputFormat> suggestion;
};

// One pass over the text (UTF-16, as segment() takes it).
FormatFit MeasureFormatFit(std::u16string_view text, InputFormat format);

} // namespace quorvel
