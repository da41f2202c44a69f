#pragma once

#include <string>

namespace quorvel {

// `value` with `decimals` digits after the point, as the window shows a
// figure: a value that rounds to zero reads "0.00", never "-0.00" (the
// model's E(1) can differ from 1 by a few units in the last place, which
// leaves differences such as -1.6e-13 that are zero to the reader).
std::string ShownNumber(double value, int decimals);

} // namespace quorvel
