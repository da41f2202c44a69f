#pragma once

#include "documents/document_file.h"
#include "documents/text_document.h"

namespace quorvel::documents {

// The text of a document file as every front end shows and analyses it:
// plain text as decoded, or the text of the RTF document's runs, read by the
// program's paragraph rule (see ParagraphRule). The decoded text of a
// plain-text file is moved out of `file`, not copied; its kind, encoding and
// RTF document stay.
TextDocument TakeTextDocument(DocumentFile& file);

// The same text as one string, CR LF at every paragraph break, for a front
// end that only analyses it: moving a file in copies nothing.
std::u16string AnalysisTextOf(DocumentFile file);

} // namespace quorvel::documents
