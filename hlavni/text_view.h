#pragma once

#include <QPlainTextEdit>
#include <cstdint>
#include <string>

namespace quorvel {

// The text view. Its document positions are editor positions: a paragraph
// break counts one. Word wrap is on and the vertical scroll bar shows only
// when the text is longer than the view.
class TJvRichEdit1 : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TJvRichEdit1(QWidget* parent = nullptr);

    // The whole text as one string with CR LF at every paragraph break.
    std::u16string textString() const;
    // The length of textString(), computed without building it.
    int64_t textLength() const;
    // The editor position just past the end of the text.
    int endPosition() const;

    // The editor position of the character nearest `point` (viewport
    // coordinates).
    int charFromPos(QPoint point) const;

    // Selects [start, end) without scrolling the view; positions past the end
    // of the text are taken as its end.
    void selectWithoutScrolling(int start, int end);
};

} // namespace quorvel
