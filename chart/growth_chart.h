#pragma once

#include "chart/chart_content.h"

#include <QWidget>
#include <cstdint>

class QTimer;

namespace quorvel {

// The vocabulary-growth chart of an analysis: observed and expected type
// counts above, their difference below, each with its band of two standard
// deviations, along the text's tokens. It shades the part of the text in
// view, marks the token under the pointer and reports clicks as tokens.
//
// The chart keeps its own columns and spread curve: call analysisChanged()
// whenever the analysis it reads is replaced or dropped.
class GrowthChart : public QWidget
{
    Q_OBJECT

public:
    explicit GrowthChart(const Analysis& analysis, QWidget* parent = nullptr);

    void analysisChanged();
    // Whether the text on display waits for Process (see ChartContent).
    void setAwaitingProcess(bool awaiting);
    void setBackwardShown(bool shown);
    void setColourScale(ColourScale scale);
    // The tokens in the text's view, first and last; none when out of reach.
    void setViewSpan(std::optional<std::pair<uint32_t, uint32_t>> span);

    const ChartContent& content() const { return content_; }
    // The chart drawn at `size` logical pixels, as the widget draws it.
    QImage picture(QSize size, qreal pixelRatio) const;
    // The point of the widget where token `index` is drawn, mid-height of
    // the upper pane.
    QPoint pointOfToken(uint32_t index) const;

    QSize sizeHint() const override { return {760, 460}; }

signals:
    // A click on a pane, at token `index`.
    void tokenClicked(uint32_t index);
    // The pointer is over token `index`; -1 when it left the panes.
    void tokenHovered(qint64 index);
    // Part of the chart could not be computed; `message` says what the user
    // sees instead.
    void failed(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Pixel columns of the panes at the widget's width, in device pixels.
    uint32_t columnCount() const;
    void rebuildColumns();
    void rebuildSpread();
    std::optional<uint32_t> tokenAtPoint(QPointF point) const;
    void setHovered(std::optional<uint32_t> token);

    const Analysis& analysis_;
    ChartContent content_;
    uint32_t columnsWanted_ = 0; // the column count the columns were cut for
    bool spreadFailed_ = false;  // memory ran out for this analysis's spread
    // Cuts the columns again, and computes the spread again, for the width.
    void fitToWidth();

    // Started by a resize; fitToWidth() runs once the size stands still.
    QTimer* resizeDelay_;
};

} // namespace quorvel
