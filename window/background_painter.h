#pragma once

#include "analysis/metric_colour.h"

#include <QColor>
#include <QTextBlock>
#include <QTextBlockUserData>
#include <vector>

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

// `base` with every span of `over` laid on top, into `result`: what lies
// under a span of `over` is cut away. Both lists are sorted and their spans
// do not overlap; so is the result.
void Overlay(const std::vector<PaintedSpan>& base, const std::vector<PaintedSpan>& over,
             std::vector<PaintedSpan>& result);

// Paints the background of character spans of a document. Spans are
// collected and applied once per paragraph when the painter finishes, so a
// pass over many tokens costs one update per paragraph and one repaint.
// Spans painted in text order find their paragraph by walking on from the
// last one, without a lookup in the document.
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
    // A paragraph and where it lies, known without asking the document.
    struct Paragraph
    {
        QTextBlock block;
        int position = 0;
        int length = 0; // its break included
    };
    // The spans painted in one paragraph, in the order painted.
    struct PendingSpans
    {
        QTextBlock block;
        std::vector<PaintedSpan> spans;
    };

    // The paragraph holding `position`, which lies within the text.
    const Paragraph& paragraphAt(int position);
    void add(const Paragraph& paragraph, PaintedSpan span);

    QTextDocument* document_;
    // The last position of the text, past which nothing is painted; the
    // document is not changed while a painter is in use, and asking it
    // costs a walk through its tree.
    int last_;
    Paragraph current_;
    // The spans painted in this pass, grouped by paragraph in the order met.
    std::vector<PendingSpans> pending_;
};

// The colour as Qt wants it: Colour keeps red in the low byte.
QColor toQColor(Colour colour);

// The background painted at an editor position; white when none.
QColor backgroundAt(const QTextDocument* document, int position);

// Removes every painted background.
void clearBackgrounds(QTextDocument* document);

} // namespace quorvel
