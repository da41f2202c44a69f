#pragma once

#include <QStringView>
#include <cstdint>

namespace quorvel {

// What a text search looks for.
struct SearchTypes
{
    bool wholeWord = false; // the match is a whole word
    bool matchCase = false; // letters match in case; otherwise case is ignored
    bool backward = false;  // from the start position towards the beginning
};

// The position of the first match of `needle` in `text`, or -1. Forward, the
// match lies in [start, start + length); backward, it lies in
// [start - length, start) and is the one nearest to `start`. Case is ignored
// by Unicode case folding, for every script. A whole word has no letter,
// digit, combining mark or underscore right before or after it.
int FindText(QStringView text, QStringView needle, int start, int64_t length, SearchTypes types);

} // namespace quorvel
