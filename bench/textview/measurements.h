#pragma once

#include "bench/textview/colouring.h"
#include "bench/textview/sample_text.h"
#include "bench/textview/text_view.h"

#include <string>
#include <utility>

namespace quorvel::bench::textview {

// How the colouring passes colour: selecting tokens with a QTextCursor and
// merging a char format (undo disabled during the pass), or through the
// blocks' layouts without changing the document.
enum class Method
{
    Cursor,
    LayoutFormats
};

const char* NameOf(Method method);

// Everything one run measures on one freshly loaded view, in milliseconds.
struct RunTimes
{
    // 1. load
    double setText = 0;        // setPlainText
    int firstTopLeft = -1;     // the top-left corner's position at the first look after it
    double loadReady = 0;      // ... until the corner positions at the top are right
    double layoutFinished = 0; // ... until QTextEdit's background layout is done (0: none)
    // 4. jump to the middle, on a fresh view right after setPlainText and one
    // round of events (QTextEdit still laying out), and once the layout is done
    double jumpEarly = 0;
    bool jumpEarlyReachedMiddle = false; // the middle position lies between the corners
    int scrollMaxEarly = 0;              // the vertical scroll bar's maximum before that jump
    int scrollMaxFinal = 0;              // and once the layout is done
    double jump = 0;
    bool jumpReachedMiddle = false;
    // 5. the text back
    double toPlainText = 0;
    double crlf = 0;
    bool textBackUnchanged = false; // toPlainText() gives exactly the loaded text
    // 3. one screen of tokens, at the middle
    double visiblePass = 0;
    double visiblePassPainted = 0; // ... and repainted
    int visibleTokens = 0;
    ScreenCheck visibleScreen;
    // 2. the whole text (or its first wholeChars characters)
    double wholePass = 0;
    double wholePassPainted = 0; // ... and the viewport repainted
    double wholeLayoutRest = 0;  // then what the layout still had to do, forced at once
    int wholeTokens = 0;
    ScreenCheck wholeScreen;           // at the top, after the whole pass
    bool wholeDocumentColours = false; // the document holds the right backgrounds (cursor method)
};

// The corner positions at the top of a fully laid out view of this kind: the
// first 20,000 characters of the text shown in their own view. What the same
// positions must be in a view of the whole text.
Corners TopCorners(ViewKind kind, const SampleText& sample);

// Where setting the vertical scroll bar to half its range lands: the position
// at the viewport's top-left corner then, and the time until it was painted.
struct HalfRangeJump
{
    int scrollMax = 0;
    int topLeft = -1;
    double ms = 0;
};

// The half-range jump on a new view right after setPlainText and one round
// of events, and again once the layout is done.
std::pair<HalfRangeJump, HalfRangeJump> ProbeHalfRangeJump(ViewKind kind, const QString& text);

// Loads the sample into a new view and jumps to the middle right away; then
// loads it into another new view and measures, in this order: load, jump to
// the middle, reading the text back, colouring the visible tokens, colouring
// the tokens that start in the first `wholeChars` characters.
RunTimes MeasureRun(ViewKind kind, Method method, const SampleText& sample, Corners topCorners,
                    int wholeChars);

} // namespace quorvel::bench::textview
