#include "view_model/strip_rows.h"

#include "analysis/extended_precision.h"

namespace quorvel {

namespace {

// The running sum of a row's values, in extended precision and rounded to
// double after each token; both directions add the forward metric first and
// the backward metric to that, with one rounding.
double addValue(double sum, const TokenRecord& r, Direction direction)
{
    long double s = sum;
    switch (direction) {
    case Direction::Forwards:
        s += r.metric;
        break;
    case Direction::Backwards:
        s += r.metricBackwards;
        break;
    case Direction::Both:
        s = (s + r.metric) + r.metricBackwards;
        break;
    case Direction::None: // no value is selected: the rows stay at 0, white
        break;
    }
    return static_cast<double>(s);
}

// Colours the rows against the range of their means, which the scan starts
// from `minimum` and a maximum of 0.
void colourAgainstTheirRange(std::vector<StripRow>& rows, double minimum, ColourScale scale)
{
    double maximum = 0.0;
    for (const StripRow& row : rows) {
        if (row.mean < minimum)
            minimum = row.mean;
        if (row.mean > maximum)
            maximum = row.mean;
    }
    for (StripRow& row : rows)
        row.colour = ScaleColour(scale, row.mean, minimum, maximum);
}

} // namespace

std::vector<StripRow> BuildStripRows(std::span<const TokenRecord> tokens, Direction direction,
                                     int height, int64_t textLength, ColourScale scale)
{
    std::vector<StripRow> rows;
    if (tokens.empty() || height <= 0)
        return rows;
    rows.reserve(static_cast<std::size_t>(height));
    const std::size_t last = tokens.size() - 1;
    std::size_t i = 0;
    for (int64_t a = 1; a <= height; ++a) {
        uint32_t c = 1;
        double s = addValue(0.0, tokens[i], direction);
        const int64_t limit = (a * textLength) / height;
        while (static_cast<int64_t>(tokens[i].position) < limit && i < last) {
            ++i;
            ++c;
            s = addValue(s, tokens[i], direction);
        }
        StripRow row;
        row.mean = static_cast<double>(static_cast<long double>(s) / c);
        row.position = static_cast<int32_t>(tokens[i].position);
        rows.push_back(row);
    }
    colourAgainstTheirRange(rows, 100000000.0, scale);
    return rows;
}

void RecolourStripRows(std::vector<StripRow>& rows, ColourScale scale)
{
    colourAgainstTheirRange(rows, 10000000.0, scale);
}

int32_t MarkerRow(int height, int32_t position, int64_t textLength)
{
    if (textLength <= 0)
        return 0;
    return static_cast<int32_t>((static_cast<int64_t>(height - 1) * position) / textLength);
}

} // namespace quorvel
