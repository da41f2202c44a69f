#pragma once

#include "chart/chart_content.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace quorvel {

// The chart's colours: the forward curves blue, the backward ones orange,
// the expected curves dark grey, each band a light wash of its curve's
// colour, the span in view a light yellow with darker edges.
namespace chart_colours {
inline constexpr unsigned kForwards = 0x1f5bb5;
inline constexpr unsigned kBackwards = 0xd16a00;
inline constexpr unsigned kExpected = 0x282828;
inline constexpr unsigned kViewSpan = 0xffd600;
inline constexpr unsigned kViewSpanEdge = 0xc49a00;
} // namespace chart_colours

// How much of the scale's end colours tints the halves of the difference
// pane, out of 255. The greys differ only in lightness, so their tints take
// more of the colour to stay apart.
constexpr int WashAlpha(ColourScale scale)
{
    return scale == ColourScale::Greys ? 96 : 32;
}

// The one-line note an empty chart shows instead of curves; empty when the
// content can be charted.
QString EmptyChartNote(const ChartContent& content);

// Paints the whole chart into `area`: both panes with their axes, bands,
// curves and captions, the span in view and the token under the pointer.
// The widget paints with it, and so do the saved PNG and SVG pictures.
void PaintGrowthChart(QPainter& painter, const QRectF& area, const ChartContent& content);

} // namespace quorvel
