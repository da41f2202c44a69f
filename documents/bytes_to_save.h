#pragma once

#include "rtf/rtf_document.h"

#include <string>
#include <string_view>

namespace quorvel::documents {

// The bytes that save `document` under `fileName`, in the kind WriteKindOf
// gives: RTF as rtf::WriteRtf writes it, or plain text as the window saves
// the text of an RTF file: the text of TextDocument(document) in UTF-8
// without a byte order mark, LF at every paragraph break, each unpaired
// surrogate as '?' (see PlainTextOrigin, which has no file here).
std::string BytesToSave(std::string_view fileName, const rtf::Document& document);

} // namespace quorvel::documents
