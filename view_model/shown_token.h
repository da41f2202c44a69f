#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// A token as a one-line readout shows it: a line break inside it (the
// white-space and tab formats keep them) reads as ↵, a tab as →, and any
// other control character as the control picture of U+2400; CR LF is one ↵.
std::u16string ShownToken(std::u16string_view token);

} // namespace quorvel
