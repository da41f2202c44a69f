#pragma once

#include <QScrollBar>

namespace quorvel {

// The text view's vertical scroll bar. It tells apart the steps the user
// makes with the mouse on the bar (arrows, track, handle) from scrolling by
// any other means, and reports when the user lets go of it.
class ViewScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit ViewScrollBar(QWidget* parent = nullptr);

    // True from a mouse press on the bar until its release.
    bool userIsScrolling() const { return pressed_; }

signals:
    // A scroll-bar interaction has ended; the view has scrolled for it.
    void released();
    // A wheel turn has reached the bar, before it scrolls for it.
    void wheelTurned();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace quorvel
