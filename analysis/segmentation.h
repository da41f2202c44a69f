#pragma once

#include "cancellation.h"
#include "token_list.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The input formats, by the item index of the input-format list.
enum InputFormat : int
{
    StandardText = 0,   // runs of letters, lowercased
    ArabicText = 1,     // runs of letters, alef forms unified, vowel and Quranic marks left out
    NewLineWords = 2,   // one token per paragraph
    SpaceDelimited = 3, // text between two spaces
    TabDelimited = 4,   // text between two tabs
};

// The item texts of the input-format list, in index order.
extern const char16_t* const kInputFormatNames[5];

// Cuts `text` (UTF-16, CR LF at every paragraph break) into tokens of the
// given format and replaces the content of `txt` with them. Spans are editor
// positions, in which a paragraph break counts one. Any other format index
// leaves `txt` empty. Throws std::length_error for a text of 2^32 or more
// editor positions, and Cancelled when `cancel` is seen set, every few
// thousand tokens; `txt` then holds the tokens found so far.
void Nasegmentuj(TokenList& txt, std::u16string_view text, int InputDruh, CancelFlag cancel = {});

// The paragraphs of a text string: split at CR LF, without the empty line
// that would follow a final break.
std::vector<std::u16string_view> ParagraphsOf(std::u16string_view text, CancelFlag cancel = {});

void SegmentStandardText(TokenList& txt, std::u16string_view text, CancelFlag cancel = {});
void SegmentArabicText(TokenList& txt, std::u16string_view text, CancelFlag cancel = {});
void SegmentLines(TokenList& txt, std::u16string_view text, CancelFlag cancel = {});
void SegmentDelimited(TokenList& txt, std::u16string_view text, char16_t d, CancelFlag cancel = {});

} // namespace quorvel
