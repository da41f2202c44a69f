#pragma once

#include "analysis/direction.h"
#include "analysis/metric_colour.h"
#include "analysis/records.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quorvel {

// One pixel row of the orientation strip: a slice of the text in text order.
struct StripRow
{
    Colour colour = 0;    // 0 until the rows are coloured
    double mean = 0;      // mean value of the row's tokens
    int32_t position = 0; // editor position of the row's last token
};

// The rows of a strip `height` pixels high over a text of `textLength`
// characters (paragraph breaks counted twice), coloured against the range of
// their own means, which starts from a minimum of 100000000.0 and a maximum of
// 0.0. A row ends with the first token whose position reaches
// (row number × textLength) div height, and that token opens the next row.
// No tokens or no height give no rows. The colours are on `scale`.
std::vector<StripRow> BuildStripRows(std::span<const TokenRecord> tokens, Direction direction,
                                     int height, int64_t textLength,
                                     ColourScale scale = ColourScale::GreenRed);

// Colours the rows again from their stored means, against the range of those
// means; this range starts from a minimum of 10000000.0 and a maximum of 0.0.
void RecolourStripRows(std::vector<StripRow>& rows, ColourScale scale = ColourScale::GreenRed);

// The marker row of an editor position on a strip of `height` rows:
// ((height - 1) × position) div textLength. A text emptied since the rows were
// built (textLength 0) puts every marker on row 0.
int32_t MarkerRow(int height, int32_t position, int64_t textLength);

} // namespace quorvel
