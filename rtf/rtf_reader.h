#pragma once

#include "rtf/rtf_document.h"
#include "rtf/rtf_error.h"

#include <string_view>

namespace quorvel::rtf {

// True when the bytes begin with "{\rtf", in any letter case.
bool StartsLikeRtf(std::string_view bytes);

// What reading found out about the bytes besides the document.
struct ReadReport
{
    // False when the bytes end before the document's outermost group closes:
    // a file cut off, whose document holds the text read up to the cut.
    bool complete = true;
};

// Reads an RTF document. Throws RtfError when the bytes are not RTF, are
// damaged beyond reading or hold text that ICU fails to decode; never
// crashes or hangs on any input. A document cut off before its end is read
// as far as it goes.
Document ReadRtf(std::string_view bytes);

// The same, and tells in `report` whether the document was complete.
Document ReadRtf(std::string_view bytes, ReadReport& report);

} // namespace quorvel::rtf
