#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// Makes every paragraph break CR LF, the form the analysis expects: each LF,
// CR LF or lone CR is one break. A text that already has only CR LF breaks is
// returned as it is, without a copy; a text with room enough beyond its end
// (see RoomForCrLf) is widened in place.
std::u16string withCrLfParagraphBreaks(std::u16string text);

// An empty string with room for `units` units and for the CR LF form of a
// text whose bytes are `bytes`: one more unit for each LF or CR byte.
std::u16string RoomForCrLf(std::string_view bytes, std::size_t units);

} // namespace quorvel
