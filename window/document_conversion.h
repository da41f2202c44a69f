#pragma once

#include "documents/text_document.h"
#include "rtf/rtf_document.h"
#include "rtf/rtf_writer.h"

#include <QFont>
#include <QString>
#include <QTextOption>
#include <functional>
#include <memory>
#include <vector>

class QPlainTextEdit;
class QTextDocument;

namespace quorvel {

// The view's document as runs of formatted text, one paragraph at a time:
// each character's own format, with the background the analysis painted
// laid over it. A paragraph break is a u'\n' in the format of the text
// before it. The document must not change while the runs are handed out.
class ViewRuns : public rtf::RunSource
{
public:
    // `progress`, when given, hears now and then how far a pass has come
    // (0 to 1); it may throw to stop the pass. `characters`, when given, is
    // the document the view shows (see DocumentSync): the characters come
    // from it, so that those the view shows otherwise are written as they are.
    explicit ViewRuns(const QTextDocument& view, std::function<void(double)> progress = {},
                      const documents::TextDocument* characters = nullptr)
        : view_(view), progress_(std::move(progress)), characters_(characters)
    {
    }
    void forEachRun(const Visit& visit) const override;

private:
    const QTextDocument& view_;
    std::function<void(double)> progress_;
    const documents::TextDocument* characters_;
};

// The runs of ViewRuns as one document.
rtf::Document DocumentOfView(const QTextDocument& view);

// The text the view holds for a document, where each run starts in it (one
// entry per run, then the end), and how the view wraps it. The view breaks
// its paragraphs where documents::TextDocument(document) does, CR LF as one
// position, and shows each character as ShownCharacter has it. Made without
// the view, so on any thread.
struct ViewText
{
    QString text;
    std::vector<int> runStarts;
    QTextOption::WrapMode wrapMode = QTextOption::WordWrap;
};
ViewText ViewTextOf(const rtf::Document& document);

// Replaces the view's content with `document`: its text, its character
// formats, and its backgrounds painted as the analysis paints them. The
// view's undo history starts afresh. `viewText` is ViewTextOf(document).
void LoadIntoView(QPlainTextEdit* view, const rtf::Document& document, const ViewText& viewText);
void LoadIntoView(QPlainTextEdit* view, const rtf::Document& document);

// `document` as a text document whose backgrounds are character formats,
// which, unlike painted backgrounds, survive printing.
std::unique_ptr<QTextDocument> PrintableDocument(const rtf::Document& document, const QFont& font);

} // namespace quorvel
