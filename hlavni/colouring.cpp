// Measuring the visible range and colouring the tokens in it, or all tokens.
#include "background_painter.h"
#include "direction.h"
#include "long_work.h"
#include "main_window.h"
#include "text_view.h"

#include <QCheckBox>
#include <QTextCursor>
#include <algorithm>

namespace quorvel {

namespace {

// Tokens coloured between two looks at the progress of a whole-text pass.
constexpr std::ptrdiff_t kColouringSlice = 20000;

} // namespace

void TfrmHlavni::ZjistiViditelnePozice()
{
    // The text area, nudged as the view's own rectangle is: one pixel in from
    // the left, two above the top, one up from the bottom.
    const QRect area = RichEdit->viewport()->rect();
    const int left = area.left() + 1;
    const int top = area.top() - 2;
    const int right = area.right();
    const int bottom = area.bottom() - 1;
    PrvniViditelna = RichEdit->charFromPos(QPoint(left, top));
    PosledniViditelna = RichEdit->charFromPos(QPoint(right, bottom));
}

bool TfrmHlavni::Oznac(bool Cele)
{
    if (analysis.tokens.empty() || Hotovo)
        return true;
    const Direction direction = DirectionOf(ChForwards->isChecked(), ChBackwards->isChecked());
    const ValueRange range = MetricRange(analysis.ranges, direction);
    const std::span<const TokenRecord> tokens = analysis.tokens.records();

    // The tokens in view are those that start at or after the first visible
    // position and end before the last; spans are in text order, so they
    // form one run of the list.
    const auto first = static_cast<int64_t>(PrvniViditelna);
    const auto last = static_cast<int64_t>(PosledniViditelna);
    const auto endOf = [](const TokenRecord& r) {
        return static_cast<int64_t>(static_cast<uint32_t>(r.position + r.length));
    };
    auto begin = tokens.begin(), end = tokens.end();
    if (!Cele) {
        begin = std::partition_point(tokens.begin(), tokens.end(), [first](const auto& r) {
            return static_cast<int64_t>(r.position) < first;
        });
        end = std::partition_point(begin, tokens.end(),
                                   [&](const auto& r) { return endOf(r) < last; });
    }

    // One painter per pass: the spans are applied paragraph by paragraph at
    // its end.
    const auto paint = [&](auto from, auto to) {
        BackgroundPainter painter(RichEdit->document());
        for (auto r = from; r != to; ++r)
            painter.paint(static_cast<int>(r->position), static_cast<int>(r->position + r->length),
                          MetricColour(MetricValue(*r, direction), range.minimum, range.maximum));
    };
    RichEdit->setUpdatesEnabled(false); // no flicker; the scroll position stays
    bool cancelled = false;
    if (Cele) {
        // The whole text goes in slices, so that a long pass can show how far
        // it has come and stop between two slices when the user cancels; what
        // was coloured stays coloured.
        const BusyFlag busy(busy_);
        LongWork work(this, tr("Color All"), true);
        for (auto from = begin; from != end && !work.cancelRequested();) {
            const auto to = from + std::min(kColouringSlice, end - from);
            paint(from, to);
            work.progress(tr("Colouring the whole text"),
                          static_cast<double>(to - begin) / static_cast<double>(end - begin));
            from = to;
        }
        cancelled = work.cancelRequested();
    } else {
        paint(begin, end);
    }
    // Colouring paints beside the text: the caret and the user's selection
    // stay exactly where they were.
    RichEdit->setUpdatesEnabled(true);
    if (!Cele)
        colouredRange_ = {PrvniViditelna, PosledniViditelna};
    Hotovo = Cele && !cancelled;
    return !cancelled;
}

void TfrmHlavni::paintWholeText(Colour colour)
{
    BackgroundPainter painter(RichEdit->document());
    painter.paint(0, RichEdit->endPosition(), colour);
}

} // namespace quorvel
