#pragma once

#include "documents/document_file.h"
#include "rtf/rtf_document.h"

#include <string>

namespace quorvel::documents {

// The text the window gives the analysis for a document it has opened:
// UTF-16 with CR LF at every paragraph break, as its text view hands it back.
//
// The window first makes every CR LF one LF (also where one run ends with CR
// and the next begins with LF), then the view (QPlainTextEdit::setPlainText)
// starts a new paragraph at every CR LF, LF and lone CR, at the paragraph
// separator U+2029, and at U+FDD0 and U+FDD1 (Qt's frame marks). The line
// separator U+2028 and every other code unit stay in their paragraph. So CR
// CR LF is one break: the window leaves CR LF of it, which the view takes as
// one.
std::u16string AnalysisTextOf(std::u16string text);

// The same for the text of the document's runs, joined.
std::u16string AnalysisTextOf(const rtf::Document& document);

// The same for a document file of either kind. Plain text differs from what
// decodeTextFile gives only where it holds U+2029, U+FDD0 or U+FDD1.
std::u16string AnalysisTextOf(const DocumentFile& file);

} // namespace quorvel::documents
