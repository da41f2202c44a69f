/*
 * Collects background spans per paragraph and lays them into each block's layout as additional
 * formats, cutting away any older span beneath them; it also reads those formats back and clears
 * them. paint splits a span at paragraph breaks into block-relative ranges held in pending_.
 * finish, which the destructor also runs, merges them in through overlay and marks each block
 * dirty. TColor keeps red in its low byte, and toQColor turns it into a QColor.
 */
#include "background_painter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace quorvel {

namespace {

QTextLayout::FormatRange backgroundRange(int start, int length, TColor colour)
{
    QTextLayout::FormatRange range;
    range.start = start;
    range.length = length;
    range.format.setBackground(toQColor(colour));
    return range;
}

// `base` with every span of `over` laid on top: what lies under a span of
// `over` is cut away. Both lists are sorted and their spans do not overlap.
QList<QTextLayout::FormatRange> overlay(const QList<QTextLayout::FormatRange>& base,
                                        const QList<QTextLayout::FormatRange>& over)
{
    QList<QTextLayout::FormatRange> result;
    auto next = over.begin();
    for (const QTextLayout::FormatRange& range : base) {
        int start = range.start;
        const int end = range.start + range.length;
        // base is sorted, so spans of over that end at or before this range's start also end
        // before every later range and can be passed for good.
        while (next != over.end() && next->start + next->length <= start)
            ++next;
        for (auto o = next; o != over.end() && o->start < end; ++o) {
            if (o->start + o->length <= start)
                continue;
            if (o->start > start)
                result.append({start, o->start - start, range.format});
            // Example: base [0,10) under over [3,7) appends [0,3) here and moves start to 7;
            // [7,10) is added after the loop, and the over span itself is appended below.
            start = std::max(start, o->start + o->length);
        }
        if (start < end)
            result.append({start, end - start, range.format});
    }
    result.append(over);
    // Sorting by start puts the kept base pieces and the over spans back in text order.
    std::sort(result.begin(), result.end(),
              [](const auto& a, const auto& b) { return a.start < b.start; });
    return result;
}

} // namespace

QColor toQColor(TColor colour)
{
    // Example: 0x332211 gives red 0x11, green 0x22 and blue 0x33.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

BackgroundPainter::BackgroundPainter(QTextDocument* document) : document_(document) {}

BackgroundPainter::~BackgroundPainter()
{
    finish();
}

void BackgroundPainter::paint(int start, int end, TColor colour)
{
    // characterCount includes the final paragraph separator, so last is that separator's position
    // and both ends stay inside the document.
    const int last = document_->characterCount() - 1;
    start = std::clamp(start, 0, last);
    end = std::clamp(end, 0, last);
    for (QTextBlock block = document_->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        // A span that crosses a paragraph break paints up to the break in each
        // paragraph; the break itself has no background of its own.
        const int from = std::max(start, block.position()) - block.position();
        // block.length() includes the block's separator, so subtracting one leaves the separator
        // unpainted. Example: a block at 10 of length 6 with paint [8, 20) gives from 0 and to 5.
        const int to = std::min(end, block.position() + block.length() - 1) - block.position();
        if (to > from)
            pending_[block.position()].append(backgroundRange(from, to - from, colour));
    }
}

void BackgroundPainter::finish()
{
    for (auto& [position, spans] : pending_) {
        QTextBlock block = document_->findBlock(position);
        QTextLayout* layout = block.layout();
        layout->setFormats(overlay(layout->formats(), spans));
        // Marking the block dirty makes the document lay it out again and repaint it with the new
        // formats.
        document_->markContentsDirty(block.position(), block.length());
    }
    // Cleared so that the destructor's call after an explicit finish applies nothing a second
    // time.
    pending_.clear();
}

QColor backgroundAt(const QTextDocument* document, int position)
{
    const QTextBlock block = document->findBlock(position);
    if (block.isValid() && block.layout()) {
        const int offset = position - block.position();
        // The first range that covers the offset and carries a background wins; ranges with other
        // properties only are passed over.
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (offset >= range.start && offset < range.start + range.length &&
                range.format.hasProperty(QTextFormat::BackgroundBrush))
                return range.format.background().color();
    }
    return QColor(Qt::white);
}

void clearBackgrounds(QTextDocument* document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.layout() && !block.layout()->formats().isEmpty()) {
            // clearFormats drops every additional format of the block, not only backgrounds;
            // blocks with none are neither cleared nor marked dirty.
            block.layout()->clearFormats();
            document->markContentsDirty(block.position(), block.length());
        }
    }
}

} // namespace quorvel
