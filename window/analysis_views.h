#pragma once

#include "analysis/metric_colour.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class QAction;
class QLabel;
class QWidget;

namespace quorvel {

class ColourKey;
class CommandRunner;
class GrowthChartWindow;
class StatisticsWindow;
class TextViewPort;
class WindowModel;

// The views that explain the colours and the text's figures: the growth
// chart window and the statistics window, each made the first time it is
// asked for and placed beside the main window, and in the status bar the
// token readout and the colour key. They follow the analysis on display, the
// part of the text in view, the direction and the colour scale.
class AnalysisViews : public QObject
{
    Q_OBJECT

public:
    AnalysisViews(QWidget& window, WindowModel& model, const TextViewPort& view,
                  CommandRunner& commands, QLabel& readout, ColourKey& key);

    // The commands whose keys work in the chart window and in the statistics
    // window too.
    void setChartCommands(QList<QAction*> commands) { chartCommands_ = std::move(commands); }
    void setStatisticsCommands(QList<QAction*> commands)
    {
        statisticsCommands_ = std::move(commands);
    }

    // Growth: shows the chart window, or brings it forward.
    void showGrowthChart();
    // Statistics: shows the indices of the processed text, or brings their
    // window forward.
    void showStatistics();

    // The analysis was replaced or dropped (`replaced`), or its lag or the
    // direction changed: the chart, the colour key and the readout follow.
    void followAnalysis(bool replaced);
    // The chart's shaded span follows the part of the text in view.
    void followView();
    // The readout tells of the token under the pointer while it hovers over
    // the text, else of the token at the caret. `position` is the editor
    // position under the pointer, none once it has left the text.
    void hoverAt(std::optional<int> position);
    void showReadout();
    // The key, the chart and the readout take the scale the text is coloured on.
    void showColourScale(ColourScale scale);
    // The file the statistics name; empty for a text of no file.
    void setDocumentName(const QString& name) { documentName_ = name; }

    // Where the chart and statistics windows are, for the next run; empty
    // for beside the main window. Restored before they are made.
    QByteArray chartGeometry() const;
    QByteArray statisticsGeometry() const;
    void restoreGeometries(const QByteArray& chart, const QByteArray& statistics);

private:
    GrowthChartWindow* makeChartWindow();
    StatisticsWindow* makeStatisticsWindow();
    // A click on the chart: the text jumps to token `index` as a strip click
    // jumps to a row.
    void jumpToToken(uint32_t index);
    // Moves a window of its own beside the main window.
    void placeBeside(QWidget* window) const;

    QWidget& window_;
    WindowModel& model_;
    const TextViewPort& view_;
    CommandRunner& commands_;
    QLabel& readout_;
    ColourKey& key_;
    QList<QAction*> chartCommands_;
    QList<QAction*> statisticsCommands_;
    GrowthChartWindow* chart_ = nullptr;
    StatisticsWindow* statistics_ = nullptr;
    QByteArray chartGeometry_;
    QByteArray statisticsGeometry_;
    QString documentName_;
    std::optional<int> hovered_;
};

} // namespace quorvel
