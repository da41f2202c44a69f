/*
 * A plain-text editor that shows a TextDocument, kept in step with edits by a DocumentSync created
 * in the constructor. Each paragraph takes its own direction, and the document-wide alignment
 * switches between justified and left as right-to-left paragraphs come and go. Scrolling, range
 * changes, shifted repaints and resizes all emit viewMoved. Drops of local files become
 * fileDropped, and Ctrl+Tab moves the focus instead of typing. Analysis spans are painted line by
 * line beneath the text, and search and selection work in editor positions.
 */
#include "window/text_view.h"

#include "window/background_painter.h"
#include "window/document_sync.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace quorvel {

TextView::TextView(QWidget* parent)
    : QPlainTextEdit(parent), sync_(new DocumentSync(document(), this))
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Each paragraph takes its direction from its first strong character.
    QTextOption paragraphs = document()->defaultTextOption();
    paragraphs.setTextDirection(Qt::LayoutDirectionAuto);
    document()->setDefaultTextOption(paragraphs);
    // Only the position and the number of characters added matter; the number removed is ignored.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { followParagraphDirections(position, added); });
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, &TextView::viewMoved);
    // A new layout or a new size changes the bar's range without necessarily changing its value,
    // so both signals are followed.
    connect(verticalScrollBar(), &QAbstractSlider::rangeChanged, this, &TextView::viewMoved);
    // The view also scrolls with the bar's signals blocked (paging by key);
    // every scroll repaints with a shift.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
        // An update with dy of 0 is a plain repaint, not a scroll.
        if (dy != 0)
            emit viewMoved();
    });
}

void TextView::followParagraphDirections(int position, int charsAdded)
{
    QTextDocument* doc = document();
    QTextOption option = doc->defaultTextOption();
    const bool justified = option.alignment() == Qt::AlignJustify;
    // A whole new text decides afresh; an edit can only bring a
    // right-to-left paragraph in.
    const bool wholeText = position == 0 && charsAdded >= doc->characterCount() - 1;
    if (justified && !wholeText)
        return;
    bool rightToLeft = false;
    // Only the blocks touched by the change are scanned, and the scan stops at the first
    // right-to-left block.
    const QTextBlock last = doc->findBlock(position + charsAdded);
    for (QTextBlock block = doc->findBlock(position); block.isValid() && !rightToLeft;
         block = block.next()) {
        rightToLeft = block.textDirection() == Qt::RightToLeft;
        if (block == last)
            break;
    }
    // The alignment changes only when it disagrees with what was found. For example, a whole new
    // text with no right-to-left paragraph, shown while justified, switches the alignment back to
    // left.
    if (rightToLeft == justified)
        return;
    option.setAlignment(rightToLeft ? Qt::AlignJustify : Qt::AlignLeft);
    doc->setDefaultTextOption(option);
}

void TextView::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    emit viewMoved();
}

QString DroppedFileOf(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return QString();
    // Only the first local file among the URLs is taken; URLs that are not local files are
    // skipped.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return QString();
}

void TextView::dragEnterEvent(QDragEnterEvent* event)
{
    // Drags that carry no local file go to the base class, so dragged text is still inserted as
    // usual.
    if (!DroppedFileOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragEnterEvent(event);
}

void TextView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!DroppedFileOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragMoveEvent(event);
}

void TextView::dropEvent(QDropEvent* event)
{
    if (const QString file = DroppedFileOf(event->mimeData()); !file.isEmpty()) {
        event->acceptProposedAction();
        emit fileDropped(file);
        return;
    }
    QPlainTextEdit::dropEvent(event);
}

void TextView::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    if (control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        // Shift+Tab can arrive as Backtab or as Tab with Shift held; both move the focus
        // backwards.
        const bool backwards =
            event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
        // The editor's own override refuses to move on while it is editable.
        QWidget::focusNextPrevChild(!backwards);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextView::paintEvent(QPaintEvent* event)
{
    // The backgrounds are painted first, so the text is drawn on top of them.
    paintBackgrounds(event->rect());
    QPlainTextEdit::paintEvent(event);
}

void TextView::paintBackgrounds(const QRect& exposed)
{
    QPainter painter(viewport());
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(offset);
        // Blocks are walked from the first visible one until a block starts below the exposed
        // area.
        if (box.top() > exposed.bottom())
            break;
        // partition_point requires that the spans whose end lies at or before a position form a
        // prefix, which holds when they are ordered and do not overlap.
        const std::vector<PaintedSpan>& spans = PaintedSpansOf(block);
        if (spans.empty() || !block.isVisible() || box.bottom() < exposed.top())
            continue;
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal top = box.top() + line.y();
            if (top > exposed.bottom() || top + line.height() < exposed.top())
                continue;
            // Each span is clipped to the line's range. For example, a span from 15 to 25 across a
            // wrap at 20 paints 15 to 20 on one line and 20 to 25 on the next.
            const int from = line.textStart();
            const int to = from + line.textLength();
            auto span =
                std::partition_point(spans.begin(), spans.end(),
                                     [from](const PaintedSpan& s) { return s.end() <= from; });
            for (; span != spans.end() && span->start < to; ++span) {
                // Right-to-left text runs from right to left: take the two
                // edges in either order.
                const qreal a = line.cursorToX(std::max(span->start, from));
                const qreal b = line.cursorToX(std::min(span->end(), to));
                painter.fillRect(
                    QRectF(box.left() + std::min(a, b), top, std::abs(b - a), line.height()),
                    toQColor(span->colour));
            }
        }
    }
}

const documents::TextDocument& TextView::shownDocument() const
{
    return sync_->document();
}

void TextView::showDocument(documents::TextDocument document, const std::function<void()>& fillView)
{
    sync_->show(std::move(document), fillView);
}

std::shared_ptr<const std::u16string> TextView::sharedText() const
{
    return shownDocument().sharedAnalysisText();
}

int64_t TextView::textLength() const
{
    // This is the length of the analysed text, in which a paragraph break is CR LF, so it can
    // exceed endPosition, where a break counts as one.
    return static_cast<int64_t>(shownDocument().analysisText().size());
}

int TextView::endPosition() const
{
    // characterCount includes the final paragraph separator, so an empty document gives 0.
    return document()->characterCount() - 1;
}

int TextView::charFromPos(QPoint point) const
{
    return cursorForPosition(point).position();
}

int TextView::findText(const QString& text, int start, int64_t length, SearchTypes types) const
{
    // The raw text keeps one character per editor position: paragraph
    // separators and no-break spaces as they are.
    return FindText(document()->toRawText(), text, start, length, types);
}

void TextView::selectWithoutScrolling(int start, int end)
{
    const int last = endPosition();
    QTextCursor cursor(document());
    // Both ends are clamped to [0, endPosition]; a negative start becomes 0.
    cursor.setPosition(std::clamp(start, 0, last));
    cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
    // setTextCursor scrolls to show the cursor, so both scroll positions are saved here and
    // restored afterwards.
    const int vertical = verticalScrollBar()->value();
    const int horizontal = horizontalScrollBar()->value();
    setTextCursor(cursor);
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
}

} // namespace quorvel
