#pragma once

#include "analysis/analysis.h"
#include "analysis/direction.h"
#include "analysis/metric_colour.h"

#include <QString>
#include <cstdint>

namespace quorvel {

// What the status bar says of token `index`, on three lines: its index and
// string, the types seen so far reading forwards and backwards and the
// model's expectations; the differences and the lag metrics; what the
// token's colour means under `direction`.
QString TokenReadout(const Analysis& analysis, uint32_t index, Direction direction,
                     ColourScale scale);

// The same figures one to a line, each named in full, for the status bar's
// tooltip when the line is too long for the window.
QString TokenReadoutInDetail(const Analysis& analysis, uint32_t index, Direction direction,
                             ColourScale scale);

// The colours of a scale in words: "green", "red", "white" and so on.
struct ColourWords
{
    QString slower;
    QString zero;
    QString faster;
};
ColourWords ColourWordsOf(ColourScale scale);

// What a metric value's colour on `scale` says: faster growth than expected,
// slower, or neither.
QString ColourMeaning(double value, Direction direction, ColourScale scale);

} // namespace quorvel
