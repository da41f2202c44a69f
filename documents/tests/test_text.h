#pragma once

#include "rtf/rtf_document.h"

#include <cstdio>
#include <initializer_list>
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

inline rtf::CharFormat bold()
{
    rtf::CharFormat format;
    format.bold = true;
    return format;
}

// A document of runs with these texts, plain and bold by turns.
inline rtf::Document documentOfRuns(std::initializer_list<std::u16string> runTexts)
{
    rtf::Document document;
    bool isBold = false;
    for (const std::u16string& text : runTexts) {
        document.runs.push_back({text, isBold ? bold() : rtf::CharFormat()});
        isBold = !isBold;
    }
    return document;
}

} // namespace quorvel::documents::testing
