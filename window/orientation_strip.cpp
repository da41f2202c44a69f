/*
 * Keeps a retained image the size of the widget in device pixels, so drawn rows survive being
 * covered. drawRow paints into the image and asks for a repaint of just that row, paintEvent
 * copies the image to the screen, and resizeEvent resizes the image while keeping what was drawn.
 */
#include "window/orientation_strip.h"

#include "window/background_painter.h"

#include <QMouseEvent>
#include <QPainter>

namespace quorvel {

OrientationStrip::OrientationStrip(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    ensureImageSize();
}

void OrientationStrip::ensureImageSize()
{
    const qreal ratio = devicePixelRatioF();
    // For a 20×300 strip at ratio 2, the image must be 40×600 device pixels.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (image_.size() == pixels && image_.devicePixelRatio() == ratio)
        return;
    // What was drawn stays where it was; new space shows the panel's colour.
    QImage grown(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    grown.setDevicePixelRatio(ratio);
    grown.fill(palette().color(QPalette::Window));
    QPainter painter(&grown);
    if (!image_.isNull())
        painter.drawImage(QPointF(0, 0), image_);
    image_ = grown;
}

void OrientationStrip::drawRow(int r, Colour colour)
{
    ensureImageSize();
    if (r < 0 || r >= height() || width() < 2)
        return;
    QPainter painter(&image_);
    // The width is width() - 1, so the rightmost column is never painted.
    painter.fillRect(QRectF(0, r, width() - 1, 1), toQColor(colour));
    update(0, r, width(), 1);
}

void OrientationStrip::clear()
{
    ensureImageSize();
    image_.fill(palette().color(QPalette::Window));
    update();
}

QColor OrientationStrip::pixel(int x, int y) const
{
    const qreal ratio = image_.devicePixelRatio();
    // Logical coordinates are scaled and truncated to device pixels; a point off the image gives
    // an invalid QColor.
    const QPoint device(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
    return image_.valid(device) ? image_.pixelColor(device) : QColor();
}

void OrientationStrip::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // With WA_OpaquePaintEvent Qt does not erase the widget, so the fill covers any part of the
    // rect the image does not reach.
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.drawImage(QPointF(0, 0), image_);
}

void OrientationStrip::resizeEvent(QResizeEvent* event)
{
    ensureImageSize();
    QWidget::resizeEvent(event);
}

void OrientationStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(static_cast<int>(event->position().y()));
    QWidget::mousePressEvent(event);
}

} // namespace quorvel
