#pragma once

#include "analysis/metric_colour.h"

#include <QImage>
#include <QWidget>

namespace quorvel {

// The paint box of the orientation strip. The drawing operations write into
// an image that the widget shows whenever it is painted, so the strip stays
// after another window has covered it. Rows are logical pixels; the image has
// the screen's pixel density, so the strip is sharp on high-DPI screens.
class OrientationStrip : public QWidget
{
    Q_OBJECT

public:
    explicit OrientationStrip(QWidget* parent = nullptr);

    // Paints pixels x = 0 .. width - 2 of row r; the last column stays as it was.
    void drawRow(int r, Colour colour);

    // Paints the whole strip in the panel's colour.
    void clear();

    // The colour of the pixel at (x, y), logical coordinates.
    QColor pixel(int x, int y) const;

signals:
    // A click on the strip, at pixel row y.
    void clicked(int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void ensureImageSize();

    QImage image_;
};

} // namespace quorvel
