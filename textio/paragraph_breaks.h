#pragma once

#include <string>

namespace quorvel {

// Makes every paragraph break CR LF, the form the analysis expects: each LF,
// CR LF or lone CR is one break. A text that already has only CR LF breaks is
// returned as it is, without a copy.
std::u16string withCrLfParagraphBreaks(std::u16string text);

} // namespace quorvel
