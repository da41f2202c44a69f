/*
 * Creates the growth chart and statistics windows on first request and keeps them, the colour key
 * and the token readout in step with the window model. followAnalysis and followView are the entry
 * points after a command: the first updates the key, the chart's settings and the statistics, the
 * second the chart's shaded span from the measured visible range. showReadout picks the token
 * under the pointer, else the one at the caret, and clears itself while the analysis has no
 * metric. Saved geometries are held until a window is made, then read from the window.
 */
#include "window/analysis_views.h"

#include "chart/growth_chart.h"
#include "chart/growth_chart_window.h"
#include "statistics/statistics_window.h"
#include "view_model/growth_chart_data.h"
#include "view_model/window_model.h"
#include "window/colour_key.h"
#include "window/command_runner.h"
#include "window/token_readout.h"
#include "window/user_messages.h"

#include <QAction>
#include <QLabel>
#include <QScreen>
#include <algorithm>

namespace quorvel {

namespace {

// Room between the main window and a window placed beside it.
constexpr int kWindowGap = 8;

// The backward series shows for Backwards and for Both.
bool backwardShown(Direction direction)
{
    return direction == Direction::Backwards || direction == Direction::Both;
}

} // namespace

AnalysisViews::AnalysisViews(QWidget& window, WindowModel& model, const TextViewPort& view,
                             CommandRunner& commands, QLabel& readout, ColourKey& key)
    : window_(window), model_(model), view_(view), commands_(commands), readout_(readout), key_(key)
{
}

void AnalysisViews::placeBeside(QWidget* window) const
{
    // On the right of the main window when there is room, else on its left,
    // else against the screen's right edge.
    const QRect frame = window_.frameGeometry();
    // With no screen the rectangle is invalid, and the window goes on the right without any check.
    const QRect screen = window_.screen() ? window_.screen()->availableGeometry() : QRect();
    const int width = window->frameGeometry().width();
    QPoint place(frame.right() + kWindowGap, frame.top());
    // Example: frame x 100 to 899, width 400, screen 0 to 1279: the right place 907 would end past
    // 1279; the left place 100 - 8 - 400 = -308 is off screen, so x becomes max(0, 1279 - 400) =
    // 879.
    if (screen.isValid() && place.x() + width > screen.right()) {
        const int left = frame.left() - kWindowGap - width;
        place.setX(left >= screen.left() ? left : std::max(screen.left(), screen.right() - width));
    }
    window->move(place);
}

GrowthChartWindow* AnalysisViews::makeChartWindow()
{
    auto* chart = new GrowthChartWindow(model_.analysis(), &window_);
    chart->setObjectName(QStringLiteral("growthChartWindow"));
    chart->setErrorReport([this](const QString& text) { commands_.messages().error(text); });
    connect(chart->chart(), &GrowthChart::tokenClicked, this,
            [this](uint32_t index) { commands_.run([this, index] { jumpToToken(index); }); });
    chart->addActions(chartCommands_);
    chart->chart()->setColourScale(model_.colourScale());
    chart->resize(chart->sizeHint());
    // A saved geometry wins over placing beside the main window; placeBeside uses the size set
    // just above.
    if (!chartGeometry_.isEmpty())
        chart->restoreGeometry(chartGeometry_);
    else
        placeBeside(chart);
    return chart;
}

void AnalysisViews::showGrowthChart()
{
    if (!chart_)
        chart_ = makeChartWindow();
    if (!chart_->isVisible()) {
        // A hidden chart is brought up to the present analysis and view on each show, not only on
        // its first.
        chart_->chart()->setAwaitingProcess(!model_.analysedFormat());
        chart_->chart()->setBackwardShown(backwardShown(view_.direction()));
        chart_->show();
        chart_->chart()->analysisChanged();
        followView();
    }
    chart_->raise();
    chart_->activateWindow();
}

StatisticsWindow* AnalysisViews::makeStatisticsWindow()
{
    auto* statistics = new StatisticsWindow(model_.analysis(), &window_);
    statistics->setObjectName(QStringLiteral("statisticsWindow"));
    statistics->addActions(statisticsCommands_);
    if (!statisticsGeometry_.isEmpty())
        statistics->restoreGeometry(statisticsGeometry_);
    else
        placeBeside(statistics);
    return statistics;
}

void AnalysisViews::showStatistics()
{
    if (!statistics_)
        statistics_ = makeStatisticsWindow();
    if (!statistics_->isVisible()) {
        statistics_->analysisChanged(documentName_);
        statistics_->show();
    }
    statistics_->raise();
    statistics_->activateWindow();
}

void AnalysisViews::showColourScale(ColourScale scale)
{
    key_.setScale(scale);
    if (chart_)
        chart_->chart()->setColourScale(scale);
    showReadout();
}

void AnalysisViews::jumpToToken(uint32_t index)
{
    // An index outside the present tokens is ignored.
    if (index >= model_.analysis().tokens().size())
        return;
    // The token's position is its editor position; after the jump the chart's span follows the
    // moved view.
    model_.jumpTo(static_cast<int32_t>(model_.analysis().tokens().record(index).position));
    followView();
}

void AnalysisViews::followAnalysis(bool replaced)
{
    const Analysis& analysis = model_.analysis();
    const Direction direction = view_.direction();
    // Without a metric (the text could not take the lag) the ranges hold no
    // values to label.
    if (model_.hasTokens() && model_.hasMetric())
        key_.setRange(MetricRange(analysis.ranges(), direction));
    else
        key_.setRange(std::nullopt);
    // Only a visible chart follows here; a hidden one catches up when showGrowthChart shows it.
    if (chart_ && chart_->isVisible()) {
        chart_->chart()->setAwaitingProcess(!model_.analysedFormat());
        chart_->chart()->setBackwardShown(backwardShown(direction));
        if (replaced) {
            chart_->chart()->analysisChanged();
            followView();
        }
    }
    // Hidden statistics catch up in showStatistics, which reloads them before showing.
    if (replaced && statistics_ && statistics_->isVisible())
        statistics_->analysisChanged(documentName_);
    showReadout();
}

void AnalysisViews::followView()
{
    if (!chart_ || !chart_->isVisible())
        return;
    const std::span<const TokenRecord> tokens = model_.analysis().tokens().records();
    // With no tokens there is no span, and TokenAtPosition is only called on a nonempty list.
    if (tokens.empty()) {
        chart_->chart()->setViewSpan(std::nullopt);
        return;
    }
    // The first and last visible positions map to the tokens holding them, which bound the shaded
    // span.
    const VisibleRange range = view_.measureVisibleRange();
    chart_->chart()->setViewSpan(
        std::pair(TokenAtPosition(tokens, range.first), TokenAtPosition(tokens, range.last)));
}

void AnalysisViews::hoverAt(std::optional<int> position)
{
    hovered_ = position;
    showReadout();
}

void AnalysisViews::showReadout()
{
    const Analysis& analysis = model_.analysis();
    // Expected values must match the tokens one to one before a token's readout can be built from
    // them.
    if (!model_.hasTokens() || !model_.hasMetric() ||
        analysis.expected().size() != analysis.tokens().size()) {
        readout_.clear();
        readout_.setToolTip(QString());
        return;
    }
    // The hovered position wins; hoverAt with none returns the readout to the caret.
    const int position = hovered_ ? *hovered_ : view_.caretPosition();
    const uint32_t index = TokenAtPosition(analysis.tokens().records(), position);
    readout_.setText(TokenReadout(analysis, index, view_.direction(), model_.colourScale()));
    readout_.setToolTip(
        TokenReadoutInDetail(analysis, index, view_.direction(), model_.colourScale()));
}

QByteArray AnalysisViews::chartGeometry() const
{
    // A window already made reports its present geometry; otherwise the restored one passes
    // through, so it survives a run that never opened the window.
    return chart_ ? chart_->saveGeometry() : chartGeometry_;
}

QByteArray AnalysisViews::statisticsGeometry() const
{
    return statistics_ ? statistics_->saveGeometry() : statisticsGeometry_;
}

void AnalysisViews::restoreGeometries(const QByteArray& chart, const QByteArray& statistics)
{
    // Only stored: a window already made keeps its place.
    chartGeometry_ = chart;
    statisticsGeometry_ = statistics;
}

} // namespace quorvel
