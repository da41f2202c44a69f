#pragma once

#include "analysis/metric_colour.h"

#include <QColor>
#include <QTextBlockUserData>
#include <map>
#include <vector>

class QTextBlock;
class QTextDocument;

namespace quorvel {

// One painted stretch of a paragraph, in positions from the paragraph's start.
struct PaintedSpan
{
    int start = 0;
    int length = 0;
    Colour colour = 0;

    int end() const { return start + length; }
    bool operator==(const PaintedSpan&) const = default;
};

// The backgrounds painted in one paragraph, sorted and not overlapping. They
// are kept beside the paragraph's text, not in its formats: colouring is
// presentation, so it never enters the undo history, never marks the
// document as modified and never makes Qt lay the text out again. The text
// view paints them under the text.
class PaintedBackgrounds : public QTextBlockUserData
{
public:
    std::vector<PaintedSpan> spans;
};

// The spans painted in `block`; empty when none.
const std::vector<PaintedSpan>& PaintedSpansOf(const QTextBlock& block);

// Paints the background of character spans of a document. Spans are
// collected and applied once per paragraph when the painter finishes, so a
// pass over many tokens costs one update per paragraph and one repaint.
class BackgroundPainter
{
public:
    explicit BackgroundPainter(QTextDocument* document);
    ~BackgroundPainter();

    // Paints [start, end) in `colour`, over whatever colour was there.
    void paint(int start, int end, Colour colour);
    // Applies what was painted.
    void finish();

    BackgroundPainter(const BackgroundPainter&) = delete;
    BackgroundPainter& operator=(const BackgroundPainter&) = delete;

private:
    QTextDocument* document_;
    // Per paragraph (by its first position): the spans painted in this pass.
    std::map<int, std::vector<PaintedSpan>> pending_;
};

// The colour as Qt wants it: Colour keeps red in the low byte.
QColor toQColor(Colour colour);

// The background painted at an editor position; white when none.
QColor backgroundAt(const QTextDocument* document, int position);

// Removes every painted background.
void clearBackgrounds(QTextDocument* document);

} // namespace quorvel
