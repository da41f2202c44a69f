#pragma once

#include "analysis/cancellation.h"
#include "analysis/token_list.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// How a text is cut into tokens.
enum class InputFormat
{
    StandardText,   // runs of letters, lowercased
    ArabicText,     // runs of letters, alef forms unified, vowel and Quranic marks left out
    Lines,          // one token per paragraph
    SpaceDelimited, // text between two spaces
    TabDelimited,   // text between two tabs
};

// Cuts `text` (UTF-16, CR LF at every paragraph break) into tokens of the
// given format and replaces the content of `tokens` with them. Spans are
// editor positions, in which a paragraph break counts one. Throws
// std::length_error for a text of 2^32 or more editor positions, and Cancelled
// when `cancel` is seen set, every few thousand tokens; `tokens` then holds
// the tokens found so far.
void segment(TokenList& tokens, std::u16string_view text, InputFormat format,
             CancelFlag cancel = {});

// The paragraphs of a text string: split at CR LF, without the empty line
// that would follow a final break.
std::vector<std::u16string_view> ParagraphsOf(std::u16string_view text, CancelFlag cancel = {});

void SegmentStandardText(TokenList& tokens, std::u16string_view text, CancelFlag cancel = {});
void SegmentArabicText(TokenList& tokens, std::u16string_view text, CancelFlag cancel = {});
void SegmentLines(TokenList& tokens, std::u16string_view text, CancelFlag cancel = {});
void SegmentDelimited(TokenList& tokens, std::u16string_view text, char16_t d,
                      CancelFlag cancel = {});

} // namespace quorvel
