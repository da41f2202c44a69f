#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace quorvel::documents::testing {

// Code units shown as \uXXXX outside printable ASCII, so a failure is legible.
inline std::string printable(std::u16string_view text)
{
    std::string out;
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
        out += escaped;
    }
    return out;
}

} // namespace quorvel::documents::testing
