#pragma once

#include "metric_color.h"

#include <QColor>
#include <QTextLayout>
#include <map>

class QTextDocument;

namespace quorvel {

// Paints the background of character spans of a document. The colours are
// kept in the blocks' layouts as additional formats (as a syntax highlighter
// keeps its own), not in the document's character formats: colouring is
// presentation, so it never enters the undo history and never marks the
// document as modified. Spans are collected and applied once per block when
// the painter finishes, so a pass over many tokens costs one update per
// paragraph.
class BackgroundPainter
{
public:
    explicit BackgroundPainter(QTextDocument* document);
    ~BackgroundPainter();

    // Paints [start, end) in `colour`, over whatever colour was there.
    void paint(int start, int end, TColor colour);
    // Applies what was painted.
    void finish();

    BackgroundPainter(const BackgroundPainter&) = delete;
    BackgroundPainter& operator=(const BackgroundPainter&) = delete;

private:
    QTextDocument* document_;
    // Per block (by its first position): the spans painted in this pass.
    std::map<int, QList<QTextLayout::FormatRange>> pending_;
};

// The colour as Qt wants it: TColor keeps red in the low byte.
QColor toQColor(TColor colour);

// The background painted at an editor position; white when none.
QColor backgroundAt(const QTextDocument* document, int position);

// Removes every painted background.
void clearBackgrounds(QTextDocument* document);

} // namespace quorvel
