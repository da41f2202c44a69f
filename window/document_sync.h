#pragma once

#include "documents/text_document.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class QTextDocument;

namespace quorvel {

// How the view shows a character of the document. Qt's text documents take
// U+FDD0 and U+FDD1 as frame marks and break the paragraph there, so the
// view shows each as U+FFFD: one character for one, so the view's positions
// and paragraphs stay the document's. Every other character shows as itself.
inline char16_t ShownCharacter(char16_t c)
{
    return c == u'\uFDD0' || c == u'\uFDD1' ? u'\uFFFD' : c;
}

// The text a view is given to show `document`: its paragraphs, each
// character as ShownCharacter has it. Shares the document's text when that
// holds nothing to replace: the document must then outlive the string.
QString ShownTextOf(const documents::TextDocument& document);

// Keeps a document in step with the text view that shows it. A document
// loaded through show() gives the view its paragraphs; every edit of the view
// after that (typing, pasting, undo, setPlainText) is carried into the
// document, so the document always has the view's paragraphs and characters,
// but for the characters the view shows otherwise (see ShownCharacter), which
// the document keeps as they were read as long as they are not edited.
class DocumentSync : public QObject
{
    Q_OBJECT

public:
    // Follows `view` from its current text on.
    explicit DocumentSync(QTextDocument* view, QObject* parent = nullptr);

    const documents::TextDocument& document() const { return document_; }

    // Makes `document` the one shown: `fillView` gives the view its text
    // (ShownTextOf(document), or the same text with formats) while the sync
    // does not listen.
    void show(documents::TextDocument document, const std::function<void()>& fillView);

private:
    // A change of the view in editor positions: `removed` positions of the
    // document from `position` on became `added` positions of the view.
    struct Change
    {
        int64_t position = 0;
        int64_t removed = 0;
        int64_t added = 0;
    };

    // Carries one change of the view's contents into the document.
    void follow(int position, int removed, int added);
    // The change Qt reports from `position` on, made to fit the lengths.
    Change measure(int position, int added) const;
    // The view's text of the editor positions [position, position + length).
    QString viewText(int position, int length) const;

    QTextDocument* view_;
    documents::TextDocument document_;
    bool filling_ = false;
};

} // namespace quorvel
