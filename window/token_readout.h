#pragma once

#include "analysis/analysis.h"
#include "analysis/direction.h"

#include <QString>
#include <cstdint>

namespace quorvel {

// What the status bar says of token `index`: its index and string, the types
// seen so far reading forwards and backwards, the model's expectations, the
// differences, the lag metrics, and what the token's colour means under
// `direction`.
QString TokenReadout(const Analysis& analysis, uint32_t index, Direction direction);

// The same figures one to a line, each named in full, for the status bar's
// tooltip when the line is too long for the window.
QString TokenReadoutInDetail(const Analysis& analysis, uint32_t index, Direction direction);

// What a metric value's colour says: faster growth than expected (green),
// slower (red), or neither (white).
QString ColourMeaning(double value, Direction direction);

} // namespace quorvel
