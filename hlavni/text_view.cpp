#include "text_view.h"

#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

namespace quorvel {

TJvRichEdit1::TJvRichEdit1(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

std::u16string TJvRichEdit1::textString() const
{
    // Paragraph by paragraph, so the document is copied once; a block's text
    // keeps every character as it is, no-break spaces included.
    std::u16string text;
    text.reserve(static_cast<std::size_t>(textLength()));
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin())
            text += u"\r\n";
        const QString paragraph = block.text();
        text.append(reinterpret_cast<const char16_t*>(paragraph.utf16()),
                    static_cast<std::size_t>(paragraph.size()));
    }
    return text;
}

int64_t TJvRichEdit1::textLength() const
{
    // Characters plus one more per paragraph break, which is CR LF in the string.
    const QTextDocument* doc = document();
    return static_cast<int64_t>(doc->characterCount() - 1) + (doc->blockCount() - 1);
}

int TJvRichEdit1::endPosition() const
{
    return document()->characterCount() - 1;
}

int TJvRichEdit1::charFromPos(QPoint point) const
{
    return cursorForPosition(point).position();
}

void TJvRichEdit1::selectWithoutScrolling(int start, int end)
{
    const int last = endPosition();
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(start, 0, last));
    cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
    const int vertical = verticalScrollBar()->value();
    const int horizontal = horizontalScrollBar()->value();
    setTextCursor(cursor);
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
}

} // namespace quorvel
