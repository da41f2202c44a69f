#pragma once

#include <cstdint>
#include <string>

namespace quorvel::bench {

// What a made-up text looks like. The defaults give a text whose vocabulary
// grows roughly as in natural prose.
struct ZipfTextOptions
{
    uint64_t tokens = 100'000;       // words in the text
    double exponent = 1.07;          // Zipf exponent of the word frequencies
    uint32_t vocabulary = 1'000'000; // words that can occur
    uint64_t seed = 20240611;        // the same seed gives the same text
};

// A text string of `tokens` words drawn from a Zipf distribution over made-up
// words of 2 to 10 Latin letters. Words are separated by a space, or by a
// comma or semicolon and a space; sentences of 4 to 30 words start with a
// capital letter and end in a full stop, question or exclamation mark; a
// paragraph break (CR LF) follows the first sentence end after 200 to 700
// characters of a paragraph. Every word is a token of the standard text format,
// so segmenting the text yields exactly `tokens` tokens.
std::u16string MakeZipfText(const ZipfTextOptions& options);

} // namespace quorvel::bench
