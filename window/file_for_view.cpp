/*
 * Reads a file into everything the text view needs, then fills the view from it. ReadFileForView
 * reads and decodes the bytes, builds the text document, and prepares either the RTF view text or
 * a plain-text wrap mode without touching the view, so it can run on a worker. ShowInView then
 * hands the document to the view and fills it.
 */
#include "window/file_for_view.h"

#include "documents/analysis_text.h"
#include "textio/file_bytes.h"
#include "window/document_sync.h"
#include "window/local_file_name.h"
#include "window/text_view.h"
#include "window/text_wrapping.h"

#include <new>
#include <stdexcept>

namespace quorvel {

FileForView ReadFileForView(const QString& fileName)
{
    FileForView read;
    try {
        std::string bytes = readFileBytes(LocalFileName(fileName), AcceptedFiles::RegularOnly);
        read.file = documents::ReadDocument(fileName.toStdString(), bytes);
        if (read.file.kind == documents::FileKind::PlainText)
            read.plainTextOrigin =
                documents::PlainTextOrigin(std::move(bytes), read.file.plainText);
        read.document = documents::TakeTextDocument(read.file);
    } catch (const std::bad_alloc&) {
        // Running out of memory while reading or parsing becomes an ordinary open error that names
        // the file.
        throw std::runtime_error(QStringLiteral("Cannot open '%1': not enough memory to read it")
                                     .arg(fileName)
                                     .toStdString());
    }
    if (read.file.kind == documents::FileKind::Rtf) {
        read.rtfText = ViewTextOf(read.file.rtf);
    } else {
        const std::u16string& text = read.document.analysisText();
        read.plainTextWrap =
            WrapModeFor(QStringView(text.data(), static_cast<qsizetype>(text.size())));
    }
    return read;
}

void ShowInView(TextView& view, FileForView& read)
{
    // A copy shares the text, which the view's text may point into.
    const documents::TextDocument document = read.document;
    // read.document is handed over here, so the fill step shows the text of the copy.
    view.showDocument(std::move(read.document), [&] {
        if (read.file.kind == documents::FileKind::Rtf) {
            LoadIntoView(&view, read.file.rtf, read.rtfText);
            return;
        }
        view.setWordWrapMode(read.plainTextWrap);
        view.setPlainText(ShownTextOf(document));
    });
}

} // namespace quorvel
