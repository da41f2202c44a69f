#pragma once

#include "bench/textview/text_view.h"

namespace quorvel::bench::textview {

// Looks, on a small text in a view of the given kind, at what the program
// relies on, and prints each finding:
// - positions: a paragraph break is one document position; toPlainText()
//   gives back the loaded text, with '\n' between blocks; where U+2029 and
//   U+2028 appear (toPlainText, toRawText, after Shift+Return);
// - undo: whether a colouring pass enters the undo stack, changes
//   isModified(), and leaves the user's earlier typing undoable; with undo
//   disabled during the pass, with it left alone, and with layout formats.
// Returns false if a position finding is not as the program needs it.
bool RunChecks(ViewKind kind);

} // namespace quorvel::bench::textview
