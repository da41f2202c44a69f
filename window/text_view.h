#pragma once

#include "documents/text_document.h"
#include "window/text_search.h"

#include <QPlainTextEdit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quorvel {

class DocumentSync;

// The local file that dragged data names, if it names one; empty otherwise.
QString DroppedFileOf(const QMimeData* data);

// The text view. It shows a documents::TextDocument, kept in step with every
// edit (see DocumentSync), whose text is the one analysed. Its document
// positions are editor positions: a paragraph break counts one. Word wrap is
// on and the vertical scroll bar shows only when the text is longer than the
// view.
class TextView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TextView(QWidget* parent = nullptr);

    // The document shown, as edited in the view.
    const documents::TextDocument& shownDocument() const;
    // Shows `document`: `fillView` gives the view its text, ShownTextOf(document)
    // or the same text with formats (see LoadIntoView).
    void showDocument(documents::TextDocument document, const std::function<void()>& fillView);

    // The document's whole text as one string with CR LF at every paragraph
    // break, the text every front end analyses.
    std::u16string textString() const { return *sharedText(); }
    // The same string, shared until the text changes: Process on an
    // unchanged text does not copy it. Holding it keeps it as it is whatever
    // happens to the text meanwhile.
    std::shared_ptr<const std::u16string> sharedText() const;
    // The length of textString().
    int64_t textLength() const;
    // The editor position just past the end of the text.
    int endPosition() const;

    // The editor position of the character nearest `point` (viewport
    // coordinates).
    int charFromPos(QPoint point) const;

    // The editor position of the first match of `text` from `start` over
    // `length` positions (see FindText), or -1.
    int findText(const QString& text, int start, int64_t length, SearchTypes types) const;

    // Selects [start, end) without scrolling the view; positions past the end
    // of the text are taken as its end.
    void selectWithoutScrolling(int start, int end);

signals:
    // A file dropped onto the view: it is to be opened, not inserted.
    void fileDropped(const QString& fileName);
    // The part of the text in view may have changed, however the view moved:
    // keys, wheel, scroll bar, program, a new layout of the text or a new size.
    void viewMoved();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Tab is a character of the text; Ctrl+Tab and Ctrl+Shift+Tab move the
    // focus on to the window's next or previous control instead.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Paints the backgrounds the analysis painted under the text, then the
    // text itself.
    void paintEvent(QPaintEvent* event) override;

private:
    // Qt's plain-text layout aligns every line by the document's one text
    // option, and only justified lines follow each paragraph's own direction
    // (a right-to-left paragraph then starts at the right edge and its last
    // line ends there). So the view justifies its lines while it holds a
    // right-to-left paragraph, and aligns them left otherwise.
    void followParagraphDirections(int position, int charsAdded);
    void paintBackgrounds(const QRect& exposed);

    DocumentSync* sync_;
};

} // namespace quorvel
