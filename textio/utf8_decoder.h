#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// What to do on a byte sequence that is not well-formed UTF-8.
enum class IllFormedUtf8
{
    Reject,  // give up: the bytes are probably in another encoding
    Replace, // put one U+FFFD in place of each maximal ill-formed subpart
};

// Decodes UTF-8 into UTF-16; code points above U+FFFF become surrogate pairs.
// Overlong forms, encoded surrogates and values above U+10FFFF are ill-formed.
// Returns nullopt only under IllFormedUtf8::Reject.
std::optional<std::u16string> decodeUtf8(std::string_view bytes, IllFormedUtf8 policy);

} // namespace quorvel
