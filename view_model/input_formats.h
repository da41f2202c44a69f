#pragma once

#include "analysis/segmentation.h"

#include <array>

namespace quorvel {

// One item of the window's input-format list, whose captions the notices of
// Process quote too.
struct InputFormatItem
{
    InputFormat format;
    const char16_t* caption;
};

// The items of the input-format list, in the order shown.
inline constexpr std::array<InputFormatItem, 6> kInputFormatItems = {{
    {InputFormat::StandardText, u"Standard text"},
    {InputFormat::ArabicText, u"Arabic text, vocalisation insensitive"},
    {InputFormat::Lines, u"Words delimited by new lines"},
    {InputFormat::SpaceDelimited, u"Words delimited by white spaces"},
    {InputFormat::TabDelimited, u"Words delimited by tabs"},
    {InputFormat::UnicodeWords, u"Unicode words (all scripts)"},
}};

// The place of `format` in the list.
constexpr int InputFormatIndex(InputFormat format)
{
    for (std::size_t i = 0; i < kInputFormatItems.size(); ++i)
        if (kInputFormatItems[i].format == format)
            return static_cast<int>(i);
    return 0;
}

} // namespace quorvel
