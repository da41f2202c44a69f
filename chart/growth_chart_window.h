#pragma once

#include "analysis/analysis.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace quorvel {

class GrowthChart;

// The window "Vocabulary growth": the growth chart, a line that reads out
// the token under the pointer, and the commands that save the chart as a
// picture and its figures as a table.
class GrowthChartWindow : public QWidget
{
    Q_OBJECT

public:
    // Asks for the name to save under; empty when cancelled. Tests put in
    // their own.
    using SaveNameQuestion = std::function<QString(const QString& caption, const QString& filter)>;

    // Shows why a save failed; tests put in their own.
    using ErrorReport = std::function<void(const QString& text)>;

    GrowthChartWindow(const Analysis& analysis, QWidget* parent);

    GrowthChart* chart() const { return chart_; }
    QLabel* readout() const { return readout_; }
    void setSaveNameQuestion(SaveNameQuestion question) { askName_ = std::move(question); }
    void setErrorReport(ErrorReport report) { reportError_ = std::move(report); }

    // Save chart...: PNG, or SVG for a name ending in .svg.
    void saveChart();
    // Save data...: the growth table as CSV.
    void saveData();
    // Writes the chart to `fileName` (PNG or SVG by its ending), whole or
    // not at all; throws output::FileWriteError when it failed.
    void writeChart(const QString& fileName) const;
    // Writes exactly what `quorvel-cli growth FILE --points 1000 --output
    // csv` writes, whole or not at all; throws as writeChart does.
    void writeData(const QString& fileName) const;

    // Sample sizes of the saved table, as quorvel-cli growth gives by default.
    static constexpr uint32_t kTablePoints = 1000;

private:
    void showToken(qint64 index);

    const Analysis& analysis_;
    GrowthChart* chart_;
    QLabel* readout_;
    SaveNameQuestion askName_;
    ErrorReport reportError_;
};

// The readout of one token in the chart window: its index and string, and
// for each direction shown the observed and expected counts, the standard
// deviation and z.
QString GrowthReadout(const Analysis& analysis, uint32_t index, bool backwardShown);

} // namespace quorvel
