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

// `base` with every span of `over` laid on top: what lies under a span of
// `over` is cut away. Both lists are sorted and their spans do not overlap.
std::vector<PaintedSpan> overlay(const std::vector<PaintedSpan>& base,
                                 const std::vector<PaintedSpan>& over)
{
    std::vector<PaintedSpan> result;
    result.reserve(base.size() + over.size());
    auto next = over.begin();
    for (const PaintedSpan& span : base) {
        int start = span.start;
        const int end = span.end();
        while (next != over.end() && next->end() <= start)
            ++next;
        for (auto o = next; o != over.end() && o->start < end; ++o) {
            if (o->end() <= start)
                continue;
            if (o->start > start)
                result.push_back({start, o->start - start, span.colour});
            start = std::max(start, o->end());
        }
        if (start < end)
            result.push_back({start, end - start, span.colour});
    }
    // What is left of `base` and all of `over` are each sorted: one merge.
    const auto middle = static_cast<std::ptrdiff_t>(result.size());
    result.insert(result.end(), over.begin(), over.end());
    std::inplace_merge(result.begin(), result.begin() + middle, result.end(), startsBefore);
    return result;
}

// Asks every view of the document to paint itself again.
void repaintViews(QTextDocument* document)
{
    if (QAbstractTextDocumentLayout* layout = document->documentLayout())
        emit layout->update();
}

} // namespace

const std::vector<PaintedSpan>& PaintedSpansOf(const QTextBlock& block)
{
    static const std::vector<PaintedSpan> none;
    const auto* painted = dynamic_cast<const PaintedBackgrounds*>(block.userData());
    return painted ? painted->spans : none;
}

QColor toQColor(Colour colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

BackgroundPainter::BackgroundPainter(QTextDocument* document) : document_(document) {}

BackgroundPainter::~BackgroundPainter()
{
    finish();
}

void BackgroundPainter::paint(int start, int end, Colour colour)
{
    const int last = document_->characterCount() - 1;
    start = std::clamp(start, 0, last);
    end = std::clamp(end, 0, last);
    for (QTextBlock block = document_->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        // A span that crosses a paragraph break paints up to the break in each
        // paragraph; the break itself has no background of its own.
        const int from = std::max(start, block.position()) - block.position();
        const int to = std::min(end, block.position() + block.length() - 1) - block.position();
        if (to > from)
            pending_[block.position()].push_back({from, to - from, colour});
    }
}

void BackgroundPainter::finish()
{
    if (pending_.empty())
        return;
    for (auto& [position, spans] : pending_) {
        QTextBlock block = document_->findBlock(position);
        auto* painted = dynamic_cast<PaintedBackgrounds*>(block.userData());
        if (!painted) {
            painted = new PaintedBackgrounds;
            block.setUserData(painted); // the paragraph owns it
        }
        if (!std::is_sorted(spans.begin(), spans.end(), startsBefore)) // a pass paints in order
            std::stable_sort(spans.begin(), spans.end(), startsBefore);
        painted->spans = painted->spans.empty() ? std::move(spans) : overlay(painted->spans, spans);
    }
    pending_.clear();
    repaintViews(document_);
}

QColor backgroundAt(const QTextDocument* document, int position)
{
    const QTextBlock block = document->findBlock(position);
    const int offset = position - block.position();
    for (const PaintedSpan& span : PaintedSpansOf(block))
        if (offset >= span.start && offset < span.end())
            return toQColor(span.colour);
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
