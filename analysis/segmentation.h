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
    UnicodeWords,   // ICU's words of letters, kana or ideographs, case-folded, in NFC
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
// ICU's word segmentation for the root locale: a segment is a token when the
// break that ends it has the status of a word of letters, kana or ideographs;
// dictionaries split Chinese, Japanese, Thai, Lao, Khmer and Burmese. The type
// key is the NFC of the word's full case fold. As in standard text, a span
// runs from the end of the token before to the end of the word. At most
// 2^31 - 1 units of text.
void SegmentUnicodeWords(TokenList& tokens, std::u16string_view text, CancelFlag cancel = {});

// Whether `text` has anything but white space and paragraph breaks: where it
// has not, no format can find a word, and the window and the tool say
// nothing of the words they did not find.
bool HasNonBlankCharacters(std::u16string_view text);

// The version of ICU the program runs with, e.g. "72.1": the word breaks of
// dictionary scripts may differ between versions.
std::string IcuVersion();

} // namespace quorvel
