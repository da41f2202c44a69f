/*
 * Paints background colours over a text document by keeping, in each paragraph's user data, a list
 * of coloured spans sorted by paragraph offset. A BackgroundPainter collects spans through paint,
 * splitting them at paragraph breaks and grouping them by paragraph. finish, called by the
 * destructor too, lays each group over the spans already stored with Overlay and asks the views to
 * repaint. backgroundAt reads a colour back, and clearBackgrounds drops every stored span.
 */
#include "window/background_painter.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace quorvel {

namespace {

bool startsBefore(const PaintedSpan& a, const PaintedSpan& b)
{
    return a.start < b.start;
}

// Asks every view of the document to paint itself again.
void repaintViews(QTextDocument* document)
{
    if (QAbstractTextDocumentLayout* layout = document->documentLayout())
        emit layout->update();
}

} // namespace

// Both lists must be sorted by start. Example: base {0,10,red}, over {3,4,blue}: red keeps [0,3)
// and [7,10), and the merge gives [0,3) red, [3,7) blue, [7,10) red.
void Overlay(const std::vector<PaintedSpan>& base, const std::vector<PaintedSpan>& over,
             std::vector<PaintedSpan>& result)
{
    result.clear();
    result.reserve(base.size() + over.size());
    auto next = over.begin();
    for (const PaintedSpan& span : base) {
        int start = span.start;
        const int end = span.end();
        // next only moves forward, since both lists are sorted; over spans ending at or before
        // this base span's start are done with.
        while (next != over.end() && next->end() <= start)
            ++next;
        for (auto o = next; o != over.end() && o->start < end; ++o) {
            if (o->end() <= start)
                continue;
            if (o->start > start)
                result.push_back({start, o->start - start, span.colour});
            // start jumps past each covered part; a base span covered whole adds nothing.
            start = std::max(start, o->end());
        }
        if (start < end)
            result.push_back({start, end - start, span.colour});
    }
    // What is left of `base` and all of `over` are each sorted: one merge.
    const auto middle = static_cast<std::ptrdiff_t>(result.size());
    result.insert(result.end(), over.begin(), over.end());
    std::inplace_merge(result.begin(), result.begin() + middle, result.end(), startsBefore);
}

const std::vector<PaintedSpan>& PaintedSpansOf(const QTextBlock& block)
{
    // A paragraph with no painted data yields this static empty list, so callers get a reference
    // in either case.
    static const std::vector<PaintedSpan> none;
    const auto* painted = dynamic_cast<const PaintedBackgrounds*>(block.userData());
    return painted ? painted->spans : none;
}

QColor toQColor(Colour colour)
{
    // Colour holds red in its low byte, green in the next, blue in the third.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

BackgroundPainter::BackgroundPainter(QTextDocument* document)
    : document_(document), last_(document->characterCount() - 1)
{
}

BackgroundPainter::~BackgroundPainter()
{
    finish();
}

const BackgroundPainter::Paragraph& BackgroundPainter::paragraphAt(int position)
{
    // The paragraph is looked up afresh only when the position lies before the cached one; later
    // positions walk forward with next(), which suits a pass painting in order.
    if (!current_.block.isValid() || position < current_.position) {
        current_.block = document_->findBlock(position);
        current_.position = current_.block.position();
        current_.length = current_.block.length();
    }
    // Paragraphs follow one another without gaps: each starts where the one
    // before it ends.
    while (position >= current_.position + current_.length && current_.block.next().isValid()) {
        current_.position += current_.length;
        current_.block = current_.block.next();
        current_.length = current_.block.length();
    }
    return current_;
}

void BackgroundPainter::add(const Paragraph& paragraph, PaintedSpan span)
{
    // Consecutive spans of one paragraph share a group; coming back to an earlier paragraph starts
    // another group, and finish overlays both in turn.
    if (pending_.empty() || pending_.back().block != paragraph.block)
        pending_.push_back({paragraph.block, {}});
    pending_.back().spans.push_back(span);
}

void BackgroundPainter::paint(int start, int end, Colour colour)
{
    start = std::clamp(start, 0, last_);
    end = std::clamp(end, 0, last_);
    for (int from = start;;) {
        // A span that crosses a paragraph break paints up to the break in each
        // paragraph; the break itself has no background of its own.
        const Paragraph& paragraph = paragraphAt(from);
        const int paragraphEnd = paragraph.position + paragraph.length;
        // Example: a paragraph at 10 of length 6 (its break at 15) and a span from 12 to 20: 12 to
        // 15 is painted here, then from 16 in the next paragraph.
        const int to = std::min(end, paragraphEnd - 1);
        if (to > from)
            add(paragraph, {from - paragraph.position, to - from, colour});
        // Stops when the span ends within this paragraph or no paragraph follows.
        if (end <= paragraphEnd || !paragraph.block.next().isValid())
            break;
        from = paragraphEnd;
    }
}

void BackgroundPainter::finish()
{
    if (pending_.empty())
        return;
    std::vector<PaintedSpan> overlaid;
    for (PendingSpans& pending : pending_) {
        auto* painted = dynamic_cast<PaintedBackgrounds*>(pending.block.userData());
        if (!painted) {
            painted = new PaintedBackgrounds;
            pending.block.setUserData(painted); // the paragraph owns it
        }
        std::vector<PaintedSpan>& spans = pending.spans;
        if (!std::is_sorted(spans.begin(), spans.end(), startsBefore)) // a pass paints in order
            std::stable_sort(spans.begin(), spans.end(), startsBefore);
        // A paragraph painted for the first time takes the spans as they are; otherwise the new
        // ones overlay the old, replacing the colours beneath them.
        if (painted->spans.empty()) {
            painted->spans = std::move(spans);
        } else {
            Overlay(painted->spans, spans, overlaid);
            painted->spans.swap(overlaid);
        }
    }
    pending_.clear();
    // The cached paragraph is dropped, so the next paint looks its paragraph up afresh.
    current_ = {};
    repaintViews(document_);
}

QColor backgroundAt(const QTextDocument* document, int position)
{
    const QTextBlock block = document->findBlock(position);
    const int offset = position - block.position();
    for (const PaintedSpan& span : PaintedSpansOf(block))
        if (offset >= span.start && offset < span.end())
            return toQColor(span.colour);
    // Outside every span the background is white.
    return QColor(Qt::white);
}

void clearBackgrounds(QTextDocument* document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        if (block.userData())
            block.setUserData(nullptr);
    repaintViews(document);
}

} // namespace quorvel
