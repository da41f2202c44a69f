#pragma once

#include "bench/textview/sample_text.h"
#include "bench/textview/text_view.h"

#include <QColor>
#include <span>

namespace quorvel::bench::textview {

// The background of the token with the given index in the text: one of 16
// shades from green through white to red, never the same for two neighbours.
QColor TokenColour(size_t tokenIndex);

// The tokens that overlap the positions first .. last, a part of `tokens`.
std::span<const Token> TokensBetween(std::span<const Token> tokens, int first, int last);

// Index of a token of `tokens` within the whole text's token list.
size_t IndexOf(std::span<const Token> all, const Token& token);

// What becomes of the undo stack while tokens are coloured with a cursor.
enum class UndoDuringPass
{
    Disabled, // setUndoRedoEnabled(false) before the pass, true after it
    Kept      // left alone: the pass is one undo step
};

// Colours `tokens` (a part of `all`) by selecting each with a QTextCursor and
// merging a char format with its background, all in one edit block.
void ColourWithCursor(QTextDocument& document, std::span<const Token> all,
                      std::span<const Token> tokens, UndoDuringPass undo);

// Colours `tokens` (a part of `all`) without changing the document: the
// backgrounds become additional formats of the blocks' layouts, as
// QSyntaxHighlighter sets them, replacing what those blocks had before.
void ColourWithLayoutFormats(QTextDocument& document, std::span<const Token> all,
                             std::span<const Token> tokens);

// The background the document's char format gives the token, invalid if none.
QColor DocumentBackground(QTextDocument& document, const Token& token);

// How many of the tokens wholly inside the viewport are painted on screen
// with the background TokenColour gives them, of how many were looked at.
struct ScreenCheck
{
    int matching = 0;
    int looked = 0;
};
ScreenCheck CheckScreenColours(TextView& view, std::span<const Token> all);

} // namespace quorvel::bench::textview
