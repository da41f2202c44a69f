#include "window/view_scroll_bar.h"

#include <QMouseEvent>

namespace quorvel {

ViewScrollBar::ViewScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

void ViewScrollBar::mousePressEvent(QMouseEvent* event)
{
    // Set before the bar acts, so that the first step of the press counts.
    // The bar scrolls for the left and the middle button only.
    if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton)
        pressed_ = true;
    QScrollBar::mousePressEvent(event);
}

void ViewScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    QScrollBar::mouseReleaseEvent(event);
    if (!pressed_)
        return;
    pressed_ = false;
    emit released();
}

void ViewScrollBar::contextMenuEvent(QContextMenuEvent* event)
{
    // The bar's menu (Scroll Here, Top, Page Down, ...) scrolls while it is
    // open; its steps count like steps made on the bar itself.
    pressed_ = true;
    QScrollBar::contextMenuEvent(event);
    pressed_ = false;
    emit released();
}

void ViewScrollBar::wheelEvent(QWheelEvent* event)
{
    emit wheelTurned();
    QScrollBar::wheelEvent(event);
}

} // namespace quorvel
