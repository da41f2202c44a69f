#pragma once

#include <cstdint>

namespace quorvel {

// The editor positions of the first and the last character in view.
struct VisibleRange
{
    int32_t first = 0;
    int32_t last = 0;

    int32_t span() const { return last - first; }
    bool operator==(const VisibleRange&) const = default;
};

} // namespace quorvel
