// The views that explain the colours and the text's figures: the growth
// chart window, the statistics window, the token inspector in the status bar,
// the colour key and the choice of colour scale.
#include "chart/growth_chart.h"
#include "chart/growth_chart_window.h"
#include "statistics/statistics_window.h"
#include "view_model/growth_chart_data.h"
#include "window/colour_key.h"
#include "window/main_window.h"
#include "window/text_view.h"
#include "window/token_readout.h"
#include "window/user_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScreen>

namespace quorvel {

namespace {

// Room between the main window and the chart window beside it.
constexpr int kWindowGap = 8;

} // namespace

// Moves `window` level with this window's top. Example: this frame spans 300 to 900, the window is
// 400 wide and the screen spans 0 to 1279; the right side gives 908, and 908 + 400 passes 1279;
// the left side gives 300 - 8 - 400 = -108, which is off screen; so x becomes max(0, 1279 - 400) =
// 879.
void MainWindow::placeBeside(QWidget* window) const
{
    // On the right of this window when there is room, else on its left,
    // else against the screen's right edge.
    const QRect frame = frameGeometry();
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    const int width = window->frameGeometry().width();
    QPoint place(frame.right() + kWindowGap, frame.top());
    // Without a known screen, the place on the right is used unchecked.
    if (screen.isValid() && place.x() + width > screen.right()) {
        const int left = frame.left() - kWindowGap - width;
        place.setX(left >= screen.left() ? left : std::max(screen.left(), screen.right() - width));
    }
    window->move(place);
}

void MainWindow::showGrowthChart()
{
    // The chart window is made once, on first use, and kept; later calls only show it again or
    // bring it forward.
    if (!growthWindow) {
        growthWindow = new GrowthChartWindow(model_.analysis(), this);
        growthWindow->setErrorReport([this](const QString& text) { messages_->error(text); });
        // A click on a token in the chart goes through runCommand, like the window's own commands,
        // before the jump.
        connect(growthWindow->chart(), &GrowthChart::tokenClicked, this,
                [this](uint32_t index) { runCommand([this, index] { chartClicked(index); }); });
        // Process and Growth work from the chart window too.
        growthWindow->addAction(processAction);
        growthWindow->addAction(growthAction);
        growthWindow->chart()->setColourScale(model_.colourScale());
        // Saved geometry, when there is any, overrides this size and the placement beside the
        // window.
        growthWindow->resize(growthWindow->sizeHint());
        if (!chartGeometry.isEmpty())
            growthWindow->restoreGeometry(chartGeometry);
        else
            placeBeside(growthWindow);
    }
    // The chart is brought up to date only as it becomes visible; while it is hidden,
    // followAnalysis skips it.
    if (!growthWindow->isVisible()) {
        growthWindow->chart()->setAwaitingProcess(!model_.analysedFormat());
        growthWindow->chart()->setBackwardShown(backwardsBox->isChecked());
        growthWindow->show();
        growthWindow->chart()->analysisChanged();
        updateChartViewSpan();
    }
    growthWindow->raise();
    growthWindow->activateWindow();
}

void MainWindow::showStatistics()
{
    if (!statisticsWindow) {
        statisticsWindow = new StatisticsWindow(model_.analysis(), this);
        statisticsWindow->addAction(processAction);
        statisticsWindow->addAction(statisticsAction);
        if (!statisticsGeometry.isEmpty())
            statisticsWindow->restoreGeometry(statisticsGeometry);
        else
            placeBeside(statisticsWindow);
    }
    // The statistics are refreshed with the document's name each time the window is shown from
    // hidden.
    if (!statisticsWindow->isVisible()) {
        statisticsWindow->analysisChanged(documentName_);
        statisticsWindow->show();
    }
    statisticsWindow->raise();
    statisticsWindow->activateWindow();
}

void MainWindow::colourScaleChosen()
{
    // The list's index is the ColourScale value; clamping keeps it in range, so an index of -1,
    // from a list with nothing chosen, gives the first scale.
    const int index =
        std::clamp(scaleList->currentIndex(), 0, static_cast<int>(kColourScales.size()) - 1);
    const auto scale = static_cast<ColourScale>(index);
    // The model, the colour key, the chart and the inspector all take the same scale.
    model_.setColourScale(scale);
    colourKey->setScale(scale);
    if (growthWindow)
        growthWindow->chart()->setColourScale(scale);
    updateInspector();
}

void MainWindow::chartClicked(uint32_t index)
{
    // An index past the end of the token list is ignored.
    if (index >= model_.analysis().tokens().size())
        return;
    model_.jumpTo(static_cast<int32_t>(model_.analysis().tokens().record(index).position));
    // The jump moves the view, so the span that the chart marks follows it.
    updateChartViewSpan();
}

void MainWindow::followAnalysis(bool replaced)
{
    const Analysis& analysis = model_.analysis();
    const Direction direction = viewPort_->direction();
    // Without a metric (the text could not take the lag) the ranges hold no
    // values to label.
    if (model_.hasTokens() && model_.hasMetric())
        colourKey->setRange(MetricRange(analysis.ranges(), direction));
    else
        colourKey->setRange(std::nullopt);
    if (growthWindow && growthWindow->isVisible()) {
        growthWindow->chart()->setAwaitingProcess(!model_.analysedFormat());
        growthWindow->chart()->setBackwardShown(backwardsBox->isChecked());
        // Only a replaced analysis redraws the chart and refreshes the statistics; otherwise only
        // the chart's waiting and backward states change.
        if (replaced) {
            growthWindow->chart()->analysisChanged();
            updateChartViewSpan();
        }
    }
    if (replaced && statisticsWindow && statisticsWindow->isVisible())
        statisticsWindow->analysisChanged(documentName_);
    updateInspector();
}

void MainWindow::updateChartViewSpan()
{
    if (!growthWindow || !growthWindow->isVisible())
        return;
    const std::span<const TokenRecord> tokens = model_.analysis().tokens().records();
    if (tokens.empty()) {
        growthWindow->chart()->setViewSpan(std::nullopt);
        return;
    }
    // The span runs from the token at the first visible position to the token at the last.
    const VisibleRange range = viewPort_->measureVisibleRange();
    growthWindow->chart()->setViewSpan(
        std::pair(TokenAtPosition(tokens, range.first), TokenAtPosition(tokens, range.last)));
}

void MainWindow::updateInspector()
{
    const Analysis& analysis = model_.analysis();
    // The readout is cleared unless a metric exists and every token has an expected value to show.
    if (!model_.hasTokens() || !model_.hasMetric() ||
        analysis.expected().size() != analysis.tokens().size()) {
        inspector->clear();
        inspector->setToolTip(QString());
        return;
    }
    // The token under the pointer is shown while the pointer hovers over the text; otherwise the
    // token at the caret is shown.
    const int position = hoveredPosition_ ? *hoveredPosition_ : viewPort_->caretPosition();
    const uint32_t index = TokenAtPosition(analysis.tokens().records(), position);
    inspector->setText(TokenReadout(analysis, index, viewPort_->direction(), model_.colourScale()));
    inspector->setToolTip(
        TokenReadoutInDetail(analysis, index, viewPort_->direction(), model_.colourScale()));
}

} // namespace quorvel
