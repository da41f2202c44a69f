#pragma once

#include "rtf/rtf_document.h"

#include <string>
#include <string_view>

namespace quorvel::documents {

// The bytes that save `document` under `fileName`, in the kind WriteKindOf
// gives: RTF as rtf::WriteRtf writes it, or plain text as the window saves
// its text: the text of AnalysisTextOf(document) (CR LF at every paragraph
// break) in UTF-8 without a byte order mark, each unpaired surrogate as '?'
// as Qt's QString::toUtf8 writes it.
std::string BytesToSave(std::string_view fileName, const rtf::Document& document);

} // namespace quorvel::documents
