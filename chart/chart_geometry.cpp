/*
 * Lays out the two chart panes in a rectangle and maps tokens to x, values to y, and x back to
 * tokens. The constructor fixes the panes once, and the mappings only read them. x and tokenAt
 * agree on each token's equal share of the width. AxisTicks picks round label values for any
 * range.
 */
#include "chart/chart_geometry.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

ChartGeometry::ChartGeometry(const QRectF& area, uint32_t tokenTotal, AxisRange types,
                             AxisRange differences)
    : tokenTotal_(tokenTotal), types_(types), differences_(differences)
{
    const double left = area.left() + kLeftMargin;
    // The width is kept at least 1 pixel, so tokenAt never divides by zero on a tiny area. The
    // panes' combined height is kept at least 2 pixels.
    const double width = std::max(1.0, area.width() - kLeftMargin - kRightMargin);
    const double panes =
        std::max(2.0, area.height() - 2 * kCaptionHeight - kBottomMargin); // both panes
    // The upper pane takes 58% of the height, rounded to whole pixels, and the lower pane takes
    // the rest: 400 pixels split into 232 and 168.
    const double upperHeight = std::round(panes * 0.58);
    upper_ = QRectF(left, area.top() + kCaptionHeight, width, upperHeight);
    lower_ = QRectF(left, upper_.bottom() + kCaptionHeight, width, panes - upperHeight);
}

double ChartGeometry::x(double token) const
{
    if (tokenTotal_ == 0)
        return upper_.left();
    // Example: 4 tokens over 400 pixels put token 0 at left + 50 and token 3 at left + 350.
    return upper_.left() + (token + 0.5) / tokenTotal_ * upper_.width();
}

uint32_t ChartGeometry::tokenAt(double x) const
{
    if (tokenTotal_ == 0)
        return 0;
    // Any x in [left + i·w/N, left + (i+1)·w/N) gives token i. Points left or right of the pane
    // clamp to the first or last token.
    const double share = (x - upper_.left()) / upper_.width() * tokenTotal_;
    return static_cast<uint32_t>(std::clamp(std::floor(share), 0.0, tokenTotal_ - 1.0));
}

bool ChartGeometry::inPanes(QPointF point) const
{
    return upper_.contains(point) || lower_.contains(point);
}

double ChartGeometry::y(const QRectF& pane, AxisRange range, double value)
{
    const double share = (value - range.low) / (range.high - range.low);
    // Screen y grows downwards, so range.low maps to the pane's bottom and range.high to its top.
    return pane.bottom() - share * pane.height();
}

std::vector<double> AxisTicks(AxisRange range, int count)
{
    const double span = range.high - range.low;
    // The negated test also rejects a NaN span, which span <= 0 would let through.
    if (!(span > 0) || count < 1)
        return {};
    const double rough = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    // The step is the first of 1, 2, 5 or 10 times the power of ten that reaches rough. Example: a
    // range of 0..137 with count 5 gives rough 27.4, power 10 and step 50, so the ticks are 0, 50
    // and 100.
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= rough)
            break;
    }
    std::vector<double> ticks;
    // k starts at the first multiple of the step that is not below range.low.
    for (double k = std::ceil(range.low / step); k * step <= range.high; ++k)
        ticks.push_back(k * step == 0 ? 0.0 : k * step); // no "-0"
    return ticks;
}

} // namespace quorvel
