#pragma once

#include "textio/text_encoding.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace quorvel {

// A byte order mark found at the start of a file: the encoding it announces
// and how many bytes it takes.
struct ByteOrderMark
{
    TextEncoding encoding;
    std::size_t length;
};

// The UTF-8 (EF BB BF) or UTF-16 (FF FE, FE FF) byte order mark that `bytes`
// start with, if any.
std::optional<ByteOrderMark> detectByteOrderMark(std::string_view bytes);

} // namespace quorvel
