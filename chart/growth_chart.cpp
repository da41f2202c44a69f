/*
 * Keeps the chart's ChartContent in step with the analysis and with the widget's width, and hands
 * it to PaintGrowthChart both for the screen and for pictures. The columns and the spread curve
 * are rebuilt from the analysis at once when it changes, and through a single-shot timer after
 * resizes, so dragging does not recompute them at every step. Each paint first checks that the
 * cached columns still end at the analysis's token count and rebuilds them if not. Pointer moves
 * and clicks are turned into token indices through ChartGeometry and reported by signals.
 */
#include "chart/growth_chart.h"

#include "chart/chart_geometry.h"
#include "chart/chart_painting.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <new>
#include <thread>

namespace quorvel {

namespace {

// How long the size must stay still before the columns and the spread are cut again; each resize
// restarts the timer.
constexpr int kResizeDelayMs = 150;

// hardware_concurrency() may return 0 when the count is unknown, so at least one thread is asked
// for.
unsigned threads()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

GrowthChart::GrowthChart(const Analysis& analysis, QWidget* parent)
    : QWidget(parent), analysis_(analysis), resizeDelay_(new QTimer(this))
{
    // The content points at the analysis the chart refers to, so that analysis must outlive the
    // chart.
    content_.analysis = &analysis_;
    // Without tracking, mouseMoveEvent would fire only while a button is held, and the hover
    // readout would not follow the pointer.
    setMouseTracking(true);
    setMinimumSize(320, 240);
    resizeDelay_->setSingleShot(true);
    resizeDelay_->setInterval(kResizeDelayMs);
    connect(resizeDelay_, &QTimer::timeout, this, [this] {
        fitToWidth();
        update();
    });
}

uint32_t GrowthChart::columnCount() const
{
    const double plotWidth = width() - ChartGeometry::kLeftMargin - ChartGeometry::kRightMargin;
    // For example, a plot width of 700 logical pixels at a ratio of 1.5 gives 1050 columns. A
    // widget no wider than its margins still gives 1.
    return static_cast<uint32_t>(std::max(1.0, std::ceil(plotWidth * devicePixelRatioF())));
}

void GrowthChart::analysisChanged()
{
    // Pending resize work would cut columns for the old text, and the hovered token and span in
    // view index the old tokens. Clearing spreadFailed_ gives the new analysis its own attempt at
    // the spread.
    resizeDelay_->stop();
    content_.hoveredToken.reset();
    content_.viewSpan.reset();
    spreadFailed_ = false;
    rebuildColumns();
    rebuildSpread();
    update();
}

void GrowthChart::setAwaitingProcess(bool awaiting)
{
    if (content_.awaitingProcess == awaiting)
        return;
    content_.awaitingProcess = awaiting;
    update();
}

void GrowthChart::rebuildColumns()
{
    columnsWanted_ = columnCount();
    content_.columns = GrowthColumns(analysis_.tokens(), columnsWanted_);
}

void GrowthChart::rebuildSpread()
{
    content_.spread = SpreadCurve();
    // After a failure the spread is not tried again until analysisChanged(), so repaints do not
    // keep running out of memory and reporting it.
    if (analysis_.tokens().size() < 2 || spreadFailed_)
        return;
    try {
        content_.spread = SpreadCurve(analysis_, columnCount(), threads());
    } catch (const std::bad_alloc&) {
        // The curves stay, without their bands; the failure is told once,
        // after the paint or the command that met it.
        spreadFailed_ = true;
        QTimer::singleShot(0, this, [this] {
            emit failed(tr("There is not enough memory for the bands of two standard "
                           "deviations; the chart shows the curves without them."));
        });
    }
}

void GrowthChart::setBackwardShown(bool shown)
{
    if (content_.backwardShown == shown)
        return;
    content_.backwardShown = shown;
    update();
}

void GrowthChart::setColourScale(ColourScale scale)
{
    if (content_.scale == scale)
        return;
    content_.scale = scale;
    update();
}

void GrowthChart::setViewSpan(std::optional<std::pair<uint32_t, uint32_t>> span)
{
    if (content_.viewSpan == span)
        return;
    content_.viewSpan = span;
    update();
}

QImage GrowthChart::picture(QSize size, qreal pixelRatio) const
{
    // The image is in device pixels while the painter works in logical ones, so the layout matches
    // `size`. For example, 760×460 at a ratio of 2 gives a 1520×920 image.
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    QPainter painter(&image);
    painter.setFont(font());
    PaintGrowthChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), content_);
    return image;
}

QPoint GrowthChart::pointOfToken(uint32_t index) const
{
    // The geometry is built from rect(), as paintEvent paints, so the point lands where the token
    // is drawn.
    const ChartGeometry geometry(rect(), content_.tokenTotal(), content_.typeRange(),
                                 content_.differenceRange());
    return QPointF(geometry.x(index), geometry.upperPane().center().y()).toPoint();
}

void GrowthChart::paintEvent(QPaintEvent*)
{
    // A chart not told of a new analysis must not read past its tokens.
    const std::size_t n = analysis_.tokens().size();
    // The last column's end is the token count the columns cover. A mismatch, such as 0 against
    // 500 tokens, means the analysis was swapped without notice, so everything is rebuilt. At most
    // one of the three repairs runs per paint.
    if ((content_.columns.empty() ? 0 : content_.columns.back().end) != n)
        analysisChanged();
    else if (n >= 2 && content_.spread.points() == 0 && !spreadFailed_)
        rebuildSpread();
    else if (columnCount() != columnsWanted_ && !resizeDelay_->isActive())
        resizeDelay_->start(); // a new pixel density, without a resize
    QPainter painter(this);
    PaintGrowthChart(painter, rect(), content_);
}

void GrowthChart::resizeEvent(QResizeEvent*)
{
    // The columns and the spread are in tokens, so the last ones still draw
    // right at the new width; they are cut again for it once the size stands
    // still, which keeps a resize by dragging smooth on long texts.
    if (content_.columns.empty())
        rebuildColumns();
    else
        resizeDelay_->start();
}

void GrowthChart::fitToWidth()
{
    if (columnCount() != columnsWanted_)
        rebuildColumns();
    // The spread is worth computing again only when the width needs more
    // points than it has, or many fewer.
    if (content_.spread.points() == 0)
        return;
    // The spread has points() - 1 steps, and more steps than tokens are never needed. With 1000
    // steps, widening to 1200 columns rebuilds it, narrowing to 600 keeps it (1200 ≥ 1000), and
    // narrowing to 400 rebuilds it (800 < 1000).
    const uint32_t wanted = std::min<uint32_t>(columnCount(), content_.tokenTotal());
    const uint32_t have = content_.spread.points() - 1;
    if (wanted > have || 2 * wanted < have)
        rebuildSpread();
}

std::optional<uint32_t> GrowthChart::tokenAtPoint(QPointF point) const
{
    if (!content_.chartable())
        return std::nullopt;
    const ChartGeometry geometry(rect(), content_.tokenTotal(), content_.typeRange(),
                                 content_.differenceRange());
    // Points in the margins or between the panes give no token.
    if (!geometry.inPanes(point))
        return std::nullopt;
    return geometry.tokenAt(point.x());
}

void GrowthChart::setHovered(std::optional<uint32_t> token)
{
    // Moving within one token's column neither repaints nor emits again.
    if (content_.hoveredToken == token)
        return;
    content_.hoveredToken = token;
    update();
    // A qint64 holds every uint32_t index as well as -1 for none.
    emit tokenHovered(token ? static_cast<qint64>(*token) : -1);
}

void GrowthChart::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(tokenAtPoint(event->position()));
}

void GrowthChart::leaveEvent(QEvent*)
{
    setHovered(std::nullopt);
}

void GrowthChart::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (const std::optional<uint32_t> token = tokenAtPoint(event->position()))
        emit tokenClicked(*token);
}

} // namespace quorvel
