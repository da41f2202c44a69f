#pragma once

#include "documents/document_file.h"
#include "documents/plain_text_origin.h"
#include "documents/text_document.h"
#include "window/document_conversion.h"

#include <QString>
#include <QTextOption>

namespace quorvel {

class TextView;

// A document file read and made ready for the view, so that the window only
// has to take it. Made without the view, so on any thread.
struct FileForView
{
    // The file as read: its kind, encoding, RTF document and what the user
    // should hear about it. Its plain text has moved to `document`.
    documents::DocumentFile file;
    // Its text and paragraphs: what the view shows and the window analyses.
    documents::TextDocument document;
    // RTF: the view's text and where each run starts in it.
    ViewText rtfText;
    // Plain text: how the view wraps it.
    QTextOption::WrapMode plainTextWrap = QTextOption::WordWrap;
    // Plain text: the file, for saving the text as plain text again.
    documents::PlainTextOrigin plainTextOrigin;
};

// Reads the file `fileName` (see LocalFileName) as documents::ReadDocument
// does and makes it ready for the view. Only a regular file is read (see
// AcceptedFiles::RegularOnly). Throws std::runtime_error with the message the
// user sees when the file cannot be read, running out of memory included.
FileForView ReadFileForView(const QString& fileName);

// Shows the file in `view` as the window opens it: the view's paragraphs are
// the document's, in an RTF file's character formats and backgrounds, and
// its undo history starts afresh. read.document moves into the view.
void ShowInView(TextView& view, FileForView& read);

} // namespace quorvel
