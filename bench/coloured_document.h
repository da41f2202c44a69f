#pragma once

#include "rtf/rtf_document.h"

#include <cstdint>

namespace quorvel::bench {

// What a made-up coloured document looks like.
struct ColouredDocumentOptions
{
    std::size_t characters = 1'000'000; // UTF-16 code units of text
    uint64_t seed = 20240611;           // the same seed gives the same document
};

// A document as the window colours it: made-up words of 2 to 10 letters,
// each with its following space one run on a background from a smooth range
// of 300 colours, so that the format changes every 6 characters or so. About
// one word in eight is Greek or Cyrillic; a paragraph ends about every 500
// characters.
rtf::Document MakeColouredDocument(const ColouredDocumentOptions& options);

} // namespace quorvel::bench
