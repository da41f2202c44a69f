/*
 * Builds \colortbl entries one component at a time: each setter overwrites one byte of current_,
 * and endEntry() stores it, or no colour if none was set.
 */
#include "rtf/colour_table.h"

#include <algorithm>

namespace quorvel::rtf {

void ColourTable::setComponent(int shift, int value)
{
    const Rgb component = static_cast<Rgb>(std::clamp(value, 0, 255));
    // setGreen(300) clamps to 255 and sets bits 8 to 15, giving 0x00FF00 from 0.
    current_ = (current_ & ~(Rgb{0xFF} << shift)) | (component << shift);
    hasComponent_ = true;
}

void ColourTable::endEntry()
{
    entries_.push_back(hasComponent_ ? std::optional<Rgb>(current_) : std::nullopt);
    current_ = 0;
    hasComponent_ = false;
}

std::optional<Rgb> ColourTable::at(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size())
        return std::nullopt;
    return entries_[static_cast<std::size_t>(index)];
}

} // namespace quorvel::rtf
