/*
 * Paints the growth chart into a rectangle. PaintGrowthChart lays out a ChartGeometry from the
 * content's ranges and draws both panes' grids, value labels and captions with keys. For chartable
 * content it then draws the growth wash, the token axis, the view span, the type and difference
 * curves for each direction shown, the hover line and the frames. For other content it stops after
 * frames and a centred note from EmptyChartNote. The painting order decides what covers what:
 * fills come first, curves lie over them, and the hover line and frames are drawn last.
 */
#include "chart/chart_painting.h"

#include "chart/chart_geometry.h"
#include "view_model/shown_number.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <functional>

namespace quorvel {

namespace {

QColor colour(unsigned rgb, int alpha = 255)
{
    // Builds the colour from an RGB value, then sets its alpha separately, opaque by default.
    QColor c = QColor::fromRgb(rgb);
    c.setAlpha(alpha);
    return c;
}

// Alphas out of 255 for the band fills and for the view-span fill.
constexpr int kBandAlpha = 48;
constexpr int kSpanAlpha = 80;

// A colour of the text's scale, washed out to a light tint.
QColor wash(Colour colour, ColourScale scale)
{
    // A Colour keeps red in its low byte, green in the next and blue above it, so the bytes are
    // unpacked in that order. WashAlpha gives the tint's transparency for the scale.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
                  static_cast<int>(colour >> 16 & 0xFF), WashAlpha(scale));
}

QString tickLabel(double value)
{
    // Values of a million or more get four significant digits in %g form. Smaller ones go to
    // ShownNumber with no decimals when whole and one decimal otherwise.
    if (std::abs(value) >= 1e6)
        return QString::number(value, 'g', 4);
    return QString::fromStdString(ShownNumber(value, value == std::round(value) ? 0 : 1));
}

// Frames, grid lines and value labels of one pane.
void paintPane(QPainter& painter, const QRectF& pane, AxisRange range,
               const std::function<double(double)>& yOf)
{
    painter.fillRect(pane, Qt::white);
    painter.setPen(QPen(QColor(225, 225, 225), 0));
    const QFontMetricsF metrics(painter.font());
    for (const double tick : AxisTicks(range, 5)) {
        const double y = yOf(tick);
        // The grid pen is set again on every pass because drawing the previous label left the pen
        // black.
        painter.setPen(QPen(QColor(225, 225, 225), 0));
        painter.drawLine(QLineF(pane.left(), y, pane.right(), y));
        painter.setPen(Qt::black);
        const QString label = tickLabel(tick);
        // Each label ends 6 pixels left of the pane and sits roughly centred on its grid line.
        painter.drawText(QPointF(pane.left() - 6 - metrics.horizontalAdvance(label),
                                 y + metrics.ascent() / 2 - 1),
                         label);
    }
}

// Token labels under the lower pane and light vertical grid lines through
// both panes.
void paintTokenAxis(QPainter& painter, const ChartGeometry& geometry, uint32_t tokenTotal)
{
    const QFontMetricsF metrics(painter.font());
    const QRectF& lower = geometry.lowerPane();
    const QRectF& upper = geometry.upperPane();
    // Ticks run over token indices 0..N-1 and are placed through geometry.x, so each grid line
    // passes through the middle of its token's share of the width.
    for (const double tick : AxisTicks({0, tokenTotal - 1.0}, 6)) {
        const double x = geometry.x(tick);
        painter.setPen(QPen(QColor(235, 235, 235), 0));
        painter.drawLine(QLineF(x, upper.top(), x, upper.bottom()));
        painter.drawLine(QLineF(x, lower.top(), x, lower.bottom()));
        painter.setPen(Qt::black);
        const QString label = QString::number(static_cast<qulonglong>(tick));
        painter.drawText(QPointF(x - metrics.horizontalAdvance(label) / 2,
                                 lower.bottom() + 4 + metrics.ascent()),
                         label);
    }
}

// A caption above a pane: its title, then a key of coloured marks.
struct KeyItem
{
    QColor colour;
    QString text;
    // Band items are drawn as filled boxes; the others as a 2-pixel line through the box's middle.
    bool band = false;
};

void paintCaption(QPainter& painter, const QRectF& pane, const QString& title,
                  const std::vector<KeyItem>& items)
{
    const QFontMetricsF metrics(painter.font());
    // The caption's baseline sits 6 pixels above the pane, inside the kCaptionHeight strip the
    // geometry leaves there.
    const double baseline = pane.top() - 6;
    double x = pane.left();
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x, baseline), title);
    // x advances past each piece as it is drawn, leaving 14 pixels after the title and 12 between
    // items.
    x += metrics.horizontalAdvance(title) + 14;
    for (const KeyItem& item : items) {
        const QRectF mark(x, baseline - metrics.ascent() / 2 - 4, 16, 8);
        if (item.band)
            painter.fillRect(mark, item.colour);
        else
            painter.fillRect(QRectF(mark.left(), mark.center().y() - 1, mark.width(), 2),
                             item.colour);
        x = mark.right() + 4;
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x, baseline), item.text);
        x += metrics.horizontalAdvance(item.text) + 12;
    }
}

// The band between two curves of the columns, filled.
void paintBand(QPainter& painter, const std::vector<QPointF>& upper,
               const std::vector<QPointF>& lower, const QColor& fill)
{
    QPolygonF band;
    band.reserve(static_cast<qsizetype>(upper.size() + lower.size()));
    for (const QPointF& p : upper)
        band << p;
    // The upper points run left to right and the lower points are added in reverse, so together
    // they close one outline around the band.
    for (auto p = lower.rbegin(); p != lower.rend(); ++p)
        band << *p;
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPolygon(band);
    // The brush is cleared afterwards so shapes drawn later are not filled with the band's colour.
    painter.setBrush(Qt::NoBrush);
}

// A solid curve as separate segments: Qt strokes a wide polyline as one
// outline, which costs many times more on a curve of thousands of points.
void paintCurve(QPainter& painter, const std::vector<QPointF>& points, const QPen& pen)
{
    painter.setPen(pen);
    std::vector<QLineF> segments;
    segments.reserve(points.size());
    // n points give n - 1 segments, and fewer than two points give none, so drawLines then draws
    // nothing.
    for (std::size_t i = 1; i < points.size(); ++i)
        segments.emplace_back(points[i - 1], points[i]);
    painter.drawLines(segments.data(), static_cast<int>(segments.size()));
}

// A dashed curve keeps its pattern only as one polyline; a one-pixel
// cosmetic pen keeps it cheap.
void paintDashedCurve(QPainter& painter, const std::vector<QPointF>& points, const QColor& colour)
{
    painter.setPen(QPen(colour, 0, Qt::DashLine));
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
}

// The curves of the upper pane read in one direction: the expected count with
// its band of two standard deviations, and the observed count.
void paintTypeCurves(QPainter& painter, const ChartGeometry& geometry, const ChartContent& content,
                     bool backwards)
{
    const uint32_t n = content.tokenTotal();
    const std::span<const TokenRecord> records = content.analysis->tokens().records();
    std::vector<QPointF> expected, bandTop, bandBottom, observed;
    expected.reserve(content.columns.size());
    observed.reserve(2 * content.columns.size());
    for (const GrowthColumn& column : content.columns) {
        // Each column is plotted at its last token, since end is one past it.
        const uint32_t last = column.end - 1;
        // The model at the column's last token: E(i + 1) forwards, E(N - i)
        // backwards.
        const uint32_t size = backwards ? n - last : last + 1;
        const double e = content.expected(size);
        const double band = 2 * content.spread.at(size);
        const double x = geometry.x(last);
        expected.emplace_back(x, geometry.yOfTypes(e));
        bandTop.emplace_back(x, geometry.yOfTypes(e + band));
        bandBottom.emplace_back(x, geometry.yOfTypes(e - band));
        const auto count = [&](uint32_t i) {
            return backwards ? records[i].typesFromEnd : records[i].typesSoFar;
        };
        // Observed gets two points per column, at its first and last token, so the rise within a
        // column shows. Hence the reserve of twice the column count.
        observed.emplace_back(geometry.x(column.first), geometry.yOfTypes(count(column.first)));
        observed.emplace_back(x, geometry.yOfTypes(count(last)));
    }
    const unsigned rgb = backwards ? chart_colours::kBackwards : chart_colours::kForwards;
    paintBand(painter, bandTop, bandBottom, colour(rgb, kBandAlpha));
    // The backward expected curve is dashed so it stands apart from the solid forward one drawn in
    // the same colour.
    if (backwards)
        paintDashedCurve(painter, expected, colour(chart_colours::kExpected));
    else
        paintCurve(painter, expected, QPen(colour(chart_colours::kExpected), 1.5));
    paintCurve(painter, observed, QPen(colour(rgb), 1.5));
}

// The lower pane's curves of one direction: the band of two standard
// deviations around zero, and observed minus expected, each column drawn as
// the stroke from its lowest to its highest value, joined to its neighbour.
void paintDifferenceCurves(QPainter& painter, const ChartGeometry& geometry,
                           const ChartContent& content, bool backwards)
{
    const uint32_t n = content.tokenTotal();
    std::vector<QPointF> bandTop, bandBottom;
    std::vector<QLineF> strokes;
    strokes.reserve(content.columns.size());
    double previousMiddle = 0, previousLow = 0, previousHigh = 0;
    bool first = true;
    for (const GrowthColumn& column : content.columns) {
        const uint32_t last = column.end - 1;
        // The band's half-width is taken at the column's sample size: last + 1 forwards and n -
        // last backwards, as in the type curves.
        const double band = 2 * content.spread.at(backwards ? n - last : last + 1);
        const double x = geometry.x(last);
        bandTop.emplace_back(x, geometry.yOfDifference(band));
        bandBottom.emplace_back(x, geometry.yOfDifference(-band));
        const double low = backwards ? column.backwardDifferenceMinimum : column.differenceMinimum;
        const double high = backwards ? column.backwardDifferenceMaximum : column.differenceMaximum;
        // Strokes are centred on the column's middle token, halfway between its first and last.
        const double middle = geometry.x((column.first + last) / 2.0);
        // From the second column on, a segment joins the previous stroke's midpoint to this one's,
        // so the difference reads as one continuous line.
        if (!first)
            strokes.emplace_back(previousMiddle,
                                 geometry.yOfDifference((previousLow + previousHigh) / 2), middle,
                                 geometry.yOfDifference((low + high) / 2));
        // The vertical stroke spans the column's lowest to highest difference, so no extreme
        // within the column is lost.
        strokes.emplace_back(middle, geometry.yOfDifference(low), middle,
                             geometry.yOfDifference(high));
        previousMiddle = middle;
        previousLow = low;
        previousHigh = high;
        first = false;
    }
    const unsigned rgb = backwards ? chart_colours::kBackwards : chart_colours::kForwards;
    paintBand(painter, bandTop, bandBottom, colour(rgb, kBandAlpha));
    painter.setPen(QPen(colour(rgb), 1.2));
    painter.drawLines(strokes.data(), static_cast<int>(strokes.size()));
}

// The difference pane's halves tinted as the text is: above zero in the
// scale's faster colour, below in its slower one.
void paintGrowthWash(QPainter& painter, const ChartGeometry& geometry, ColourScale scale)
{
    const QRectF& pane = geometry.lowerPane();
    // The zero line is clamped into the pane so neither fill spills outside the pane's rectangle.
    const double zero = std::clamp(geometry.yOfDifference(0), pane.top(), pane.bottom());
    const ScaleAnchors anchors = AnchorsOf(scale);
    painter.fillRect(QRectF(pane.left(), pane.top(), pane.width(), zero - pane.top()),
                     wash(anchors.fastest, scale));
    painter.fillRect(QRectF(pane.left(), zero, pane.width(), pane.bottom() - zero),
                     wash(anchors.slowest, scale));
}

void paintViewSpan(QPainter& painter, const ChartGeometry& geometry, const ChartContent& content)
{
    if (!content.viewSpan)
        return;
    // At least five pixels wide, so a page of a long text still shows.
    const double from = geometry.x(content.viewSpan->first - 0.5);
    // The span runs from half a token before the first token in view to half a token after the
    // last. Example: tokens 10..19 of 100 over 500 pixels give from = left + 50 and to = left +
    // 100.
    const double to = geometry.x(content.viewSpan->second + 0.5);
    const double middle = (from + to) / 2;
    // A half-width of at least 2.5 gives the 5-pixel minimum while keeping the span centred on the
    // tokens in view.
    const double half = std::max(2.5, (to - from) / 2);
    const QColor fill = colour(chart_colours::kViewSpan, kSpanAlpha);
    const QColor edge = colour(chart_colours::kViewSpanEdge);
    for (const QRectF& pane : {geometry.upperPane(), geometry.lowerPane()}) {
        const QRectF span(middle - half, pane.top(), 2 * half, pane.height());
        painter.fillRect(span, fill);
        painter.setPen(QPen(edge, 0));
        painter.drawLine(QLineF(span.topLeft(), span.bottomLeft()));
        painter.drawLine(QLineF(span.topRight(), span.bottomRight()));
    }
}

void paintHover(QPainter& painter, const ChartGeometry& geometry, const ChartContent& content)
{
    if (!content.hoveredToken)
        return;
    // A dotted line through both panes at the middle of the hovered token.
    const double x = geometry.x(*content.hoveredToken);
    painter.setPen(QPen(QColor(90, 90, 90), 0, Qt::DotLine));
    for (const QRectF& pane : {geometry.upperPane(), geometry.lowerPane()})
        painter.drawLine(QLineF(x, pane.top(), x, pane.bottom()));
}

void paintFrames(QPainter& painter, const ChartGeometry& geometry)
{
    painter.setPen(QPen(QColor(110, 110, 110), 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(geometry.upperPane());
    painter.drawRect(geometry.lowerPane());
}

} // namespace

QString EmptyChartNote(const ChartContent& content)
{
    // The checks follow chartable()'s conditions in order. An empty string comes back when none of
    // them holds, which includes the case where only the columns are empty.
    if (content.awaitingProcess)
        return QStringLiteral("Press Process (F9) to chart this text.");
    if (content.tokenTotal() == 0)
        return QStringLiteral("No tokens to chart: process a text that has words (F9).");
    if (content.tokenTotal() < 2)
        return QStringLiteral("One token only: a growth curve needs at least two.");
    return {};
}

void PaintGrowthChart(QPainter& painter, const QRectF& area, const ChartContent& content)
{
    // A grey background for the whole area; the panes are filled white over it.
    painter.fillRect(area, QColor(246, 246, 246));
    const uint32_t n = content.tokenTotal();
    const bool chartable = content.chartable();
    // The ranges are computed even for content that is not chartable, where they fall back to
    // fixed ranges, so the empty panes still get grids and labels.
    const ChartGeometry geometry(area, n, content.typeRange(), content.differenceRange());
    // Antialiasing stays off for grids, labels, keys and frames and is turned on only while the
    // curves are drawn.
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintPane(painter, geometry.upperPane(), geometry.typeRange(),
              [&](double v) { return geometry.yOfTypes(v); });
    paintPane(painter, geometry.lowerPane(), geometry.differenceRange(),
              [&](double v) { return geometry.yOfDifference(v); });
    std::vector<KeyItem> upperKey{
        {colour(chart_colours::kForwards), "observed"},
        {colour(chart_colours::kExpected), "expected"},
        {colour(chart_colours::kForwards, kBandAlpha), "\u00b12 SD", true}};
    if (content.backwardShown)
        upperKey.push_back({colour(chart_colours::kBackwards), "backwards"});
    paintCaption(painter, geometry.upperPane(), QStringLiteral("Types"), upperKey);
    std::vector<KeyItem> lowerKey{{colour(chart_colours::kForwards), "forwards"}};
    if (content.backwardShown)
        lowerKey.push_back({colour(chart_colours::kBackwards), "backwards"});
    const ScaleAnchors anchors = AnchorsOf(content.scale);
    // The wash entries use the same tints as paintGrowthWash, so the key matches the pane's
    // halves.
    lowerKey.push_back({wash(anchors.fastest, content.scale), "faster", true});
    lowerKey.push_back({wash(anchors.slowest, content.scale), "slower", true});
    paintCaption(painter, geometry.lowerPane(), QStringLiteral("Observed \u2212 expected"),
                 lowerKey);
    // Without chartable content, only frames and a centred note in the upper pane are drawn, and
    // no token records are read.
    if (!chartable) {
        paintFrames(painter, geometry);
        const QString note = EmptyChartNote(content);
        painter.setPen(Qt::black);
        painter.drawText(geometry.upperPane(), Qt::AlignCenter, note);
        return;
    }
    // The wash, token grid and view span go down before the curves, so the curves lie on top of
    // them.
    paintGrowthWash(painter, geometry, content.scale);
    paintTokenAxis(painter, geometry, n);
    paintViewSpan(painter, geometry, content);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Each pane is clipped in turn so nothing drawn for one pane can spill into its caption strip
    // or into the other pane.
    painter.setClipRect(geometry.upperPane());
    paintTypeCurves(painter, geometry, content, false);
    if (content.backwardShown)
        paintTypeCurves(painter, geometry, content, true);
    painter.setClipRect(geometry.lowerPane());
    // The zero line is drawn in the expected colour before the difference curves, so they cover
    // it.
    painter.setPen(QPen(colour(chart_colours::kExpected), 0));
    const double zero = geometry.yOfDifference(0);
    painter.drawLine(QLineF(geometry.lowerPane().left(), zero, geometry.lowerPane().right(), zero));
    paintDifferenceCurves(painter, geometry, content, false);
    if (content.backwardShown)
        paintDifferenceCurves(painter, geometry, content, true);
    // Clipping and antialiasing are switched off again before the hover line and frames, which
    // span both panes.
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintHover(painter, geometry, content);
    paintFrames(painter, geometry);
}

} // namespace quorvel
