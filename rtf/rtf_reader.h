#pragma once

#include "rtf_document.h"

#include <stdexcept>
#include <string_view>

namespace quorvel::rtf {

// RTF that cannot be read; what() says why in one line.
class RtfError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// True when the bytes begin with "{\rtf", in any letter case.
bool StartsLikeRtf(std::string_view bytes);

// Reads an RTF document. Throws RtfError when the bytes are not RTF or are
// damaged beyond reading; never crashes or hangs on any input.
Document ReadRtf(std::string_view bytes);

} // namespace quorvel::rtf
