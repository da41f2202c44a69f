#pragma once

#include "analysis/direction.h"
#include "analysis/metric_colour.h"

#include <QWidget>
#include <optional>

namespace quorvel {

// The colour key: the scale the text and the strip are coloured on, from the
// current minimum (slower growth than expected) through 0 to the current
// maximum (faster growth), with those three values written under it. Empty
// before there is a range to show.
class ColourKey : public QWidget
{
    Q_OBJECT

public:
    explicit ColourKey(QWidget* parent = nullptr);

    void setRange(std::optional<ValueRange> range);
    void setScale(ColourScale scale);
    ColourScale scale() const { return scale_; }
    const std::optional<ValueRange>& range() const { return range_; }
    // The three labels as they are written: minimum, zero, maximum.
    QStringList labels() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<ValueRange> range_;
    ColourScale scale_ = ColourScale::GreenRed;
};

} // namespace quorvel
