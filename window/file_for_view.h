#pragma once

#include "documents/document_file.h"
#include "documents/plain_text_origin.h"
#include "window/document_conversion.h"

#include <QString>
#include <QTextOption>

namespace quorvel {

// A document file read and made ready for the view, so that the window only
// has to take it. Made without the view, so on any thread.
struct FileForView
{
    documents::DocumentFile file;
    // RTF: the view's text and where each run starts in it.
    ViewText rtfText;
    // Plain text: how the view wraps it (its text is file.plainText.text).
    QTextOption::WrapMode plainTextWrap = QTextOption::WordWrap;
    // Plain text: the file, for saving the text as plain text again.
    documents::PlainTextOrigin plainTextOrigin;
};

// Reads the file `fileName` (see LocalFileName) as documents::ReadDocument
// does and makes it ready for the view. Only a regular file is read (see
// AcceptedFiles::RegularOnly). Throws std::runtime_error with the message the
// user sees when the file cannot be read, running out of memory included.
FileForView ReadFileForView(const QString& fileName);

} // namespace quorvel
