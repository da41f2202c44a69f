#pragma once

#include "chart/chart_content.h"

#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <vector>

namespace quorvel {

// Where the two panes of the chart go in a rectangle, and the mapping
// between tokens, values and points. Token i sits at the middle of its share
// of the width: x = left + (i + 1/2) / N * width.
class ChartGeometry
{
public:
    // Room for the value labels left of the panes, the captions above them
    // and the token labels below.
    static constexpr double kLeftMargin = 64;
    static constexpr double kRightMargin = 14;
    static constexpr double kCaptionHeight = 22;
    static constexpr double kBottomMargin = 24;

    ChartGeometry(const QRectF& area, uint32_t tokenTotal, AxisRange types, AxisRange differences);

    const QRectF& upperPane() const { return upper_; }
    const QRectF& lowerPane() const { return lower_; }
    AxisRange typeRange() const { return types_; }
    AxisRange differenceRange() const { return differences_; }

    double x(double token) const;
    // The token whose share of the width holds `x`, clamped to the text.
    uint32_t tokenAt(double x) const;
    double yOfTypes(double value) const { return y(upper_, types_, value); }
    double yOfDifference(double value) const { return y(lower_, differences_, value); }
    // Whether `point` lies in either pane.
    bool inPanes(QPointF point) const;

private:
    static double y(const QRectF& pane, AxisRange range, double value);

    QRectF upper_, lower_;
    uint32_t tokenTotal_;
    AxisRange types_, differences_;
};

// Round values for the labels of an axis over `range`: multiples of 1, 2 or
// 5 times a power of ten, about `count` of them.
std::vector<double> AxisTicks(AxisRange range, int count);

} // namespace quorvel
