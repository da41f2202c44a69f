#pragma once

#include "rtf/rtf_document.h"

#include <string>

namespace quorvel::rtf {

// The document as RTF (7-bit ASCII bytes): a colour table of the colours
// used, every non-ASCII character as \uN with an ASCII fallback, the
// background as character shading (\chshdng0\chcbpatN\cbN).
std::string WriteRtf(const Document& document);

} // namespace quorvel::rtf
