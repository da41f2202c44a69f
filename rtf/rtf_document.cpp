/*
 * Brings formats and documents into normal form. Font sizes are clamped, colours are cut to 24
 * bits, empty runs are dropped, and neighbouring runs whose normalized formats are equal are
 * merged in order.
 */
#include "rtf/rtf_document.h"

#include <algorithm>
#include <utility>

namespace quorvel::rtf {

namespace {

std::optional<Rgb> within24Bits(std::optional<Rgb> colour)
{
    if (colour)
        return *colour & 0xFFFFFFu;
    return std::nullopt;
}

} // namespace

CharFormat Normalized(CharFormat format)
{
    // A negative size becomes 0, the default, and 5000 becomes 3276.
    format.fontHalfPoints = std::clamp(format.fontHalfPoints, 0, kMaxFontHalfPoints);
    format.colour = within24Bits(format.colour);
    format.background = within24Bits(format.background);
    return format;
}

Document Normalized(Document document)
{
    Document result;
    for (Run& run : document.runs) {
        if (run.text.empty())
            continue;
        run.format = Normalized(run.format);
        // Formats are compared after normalizing, so two runs that differed only in dropped colour
        // bits merge into one.
        if (!result.runs.empty() && result.runs.back().format == run.format)
            result.runs.back().text += run.text;
        else
            result.runs.push_back(std::move(run));
    }
    return result;
}

} // namespace quorvel::rtf
