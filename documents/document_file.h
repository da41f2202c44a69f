#pragma once

#include "documents/file_kind.h"
#include "rtf/rtf_document.h"
#include "textio/decode_text.h"

#include <filesystem>
#include <string_view>

namespace quorvel::documents {

// A document file as read: its kind, its content, and what reading had to
// guess or could not finish, which the user should hear about.
struct DocumentFile
{
    FileKind kind = FileKind::PlainText;
    // Plain text: the text as decoded (CR LF at every LF, CR LF and lone CR;
    // see TakeTextDocument for the text every front end uses) and the
    // encoding it was read in, which tells whether that was a guess.
    DecodedText plainText;
    // RTF: the document.
    rtf::Document rtf;
    // RTF that ends before its document does, a file cut off; `rtf` holds
    // the text read up to the cut.
    bool cutOff = false;
};

// Reads a document from `bytes`, the content of the file `fileName` (a path
// in UTF-8), whose kind ReadKindOf decides. Plain text is decoded by the
// rules of decodeTextFile. RTF that cannot be read throws std::runtime_error
// "Cannot read '<fileName>': <reason>". Running out of memory throws
// std::bad_alloc, for the caller to word.
DocumentFile ReadDocument(std::string_view fileName, std::string_view bytes);

// Reads the file whole (see readFileBytes, whose errors it throws too) and
// then as ReadDocument does, with file.string() as its name.
DocumentFile ReadDocumentFile(const std::filesystem::path& file);

} // namespace quorvel::documents
