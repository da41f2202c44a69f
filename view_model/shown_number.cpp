#include "view_model/shown_number.h"

#include <charconv>

namespace quorvel {

std::string ShownNumber(double value, int decimals)
{
    // to_chars does not follow the locale: the point is always a point.
    char text[400];
    const auto written =
        std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, decimals);
    std::string shown(text, written.ptr);
    const bool zero = shown.find_first_of("123456789") == std::string::npos;
    if (zero && !shown.empty() && shown.front() == '-')
        shown.erase(0, 1);
    return shown;
}

} // namespace quorvel
