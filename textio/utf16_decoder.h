#pragma once

#include <bit>
#include <string>
#include <string_view>

namespace quorvel {

// Reads `bytes` as UTF-16 code units in the given byte order. Units are kept
// as they are, unpaired surrogates included; an odd final byte becomes U+FFFD.
std::u16string decodeUtf16(std::string_view bytes, std::endian byteOrder);

} // namespace quorvel
