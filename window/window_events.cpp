// Changes of the window's size and state, and the view coming to rest, as
// calls on the model.
#include "window/main_window.h"

#include <QResizeEvent>
#include <QTimer>
#include <QWindowStateChangeEvent>

namespace quorvel {

ShowState MainWindow::ShowStateOf(Qt::WindowStates states)
{
    if (states.testFlag(Qt::WindowMinimized))
        return ShowState::Minimised;
    if (states.testFlag(Qt::WindowMaximized) || states.testFlag(Qt::WindowFullScreen))
        return ShowState::Maximised;
    return ShowState::Normal;
}

void MainWindow::viewHasSettled()
{
    if (!model_.viewSettled())
        viewSettled->start(); // a long command is running: catch up after it
}

void MainWindow::resized()
{
    model_.windowResized(ShowStateOf(windowState()));
}

void MainWindow::stateChangeDelayEnded()
{
    stateChangeDelay->stop();
    endSizeMove();
}

void MainWindow::endSizeMove()
{
    if (!model_.sizeMoveEnded(frameGeometry().height()))
        sizeMoveEnded->start(); // a long command is running: end the move after it
}

void MainWindow::waitForSizeMoveEnd()
{
    // After a maximise or restore the delay timer ends the change.
    if (!stateChangeDelay->isActive())
        sizeMoveEnded->start();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    guarded([this] { resized(); });
    waitForSizeMoveEnd();
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    waitForSizeMoveEnd();
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // A maximise or restore counts as finished once the delay after it ends.
    // The change of size it brings follows it, as every change of state does,
    // also when Qt reports no new size (minimising, restoring a minimised
    // window).
    const auto* stateChange = static_cast<QWindowStateChangeEvent*>(event);
    const WindowChange change =
        WindowChangeOf(ShowStateOf(stateChange->oldState()), ShowStateOf(windowState()));
    guarded([this, change] {
        if (model_.windowStateChanged(change) && !stateChangeDelay->isActive())
            stateChangeDelay->start();
        resized();
    });
    if (change == WindowChange::Maximise || change == WindowChange::Restore)
        sizeMoveEnded->stop();
}

} // namespace quorvel
