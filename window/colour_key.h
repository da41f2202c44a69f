#pragma once

#include "analysis/direction.h"

#include <QWidget>
#include <optional>

namespace quorvel {

// The colour key: the scale the text and the strip are coloured on, from the
// current minimum (red, slower growth than expected) through 0 (white) to
// the current maximum (green, faster growth), with those three values
// written under it. Empty before there is a range to show.
class ColourKey : public QWidget
{
    Q_OBJECT

public:
    explicit ColourKey(QWidget* parent = nullptr);

    void setRange(std::optional<ValueRange> range);
    const std::optional<ValueRange>& range() const { return range_; }
    // The three labels as they are written: minimum, zero, maximum.
    QStringList labels() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<ValueRange> range_;
};

} // namespace quorvel
