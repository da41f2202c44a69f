// The window's own events: changes of its size and state and the view
// coming to rest, as calls on the model; a file dropped onto it; closing it.
#include "view_model/window_model.h"
#include "window/command_runner.h"
#include "window/document_controller.h"
#include "window/main_window.h"
#include "window/text_view.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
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
    if (!model_->viewSettled())
        viewSettled_->start(); // a long command is running: catch up after it
}

void MainWindow::resized()
{
    model_->windowResized(ShowStateOf(windowState()));
}

void MainWindow::stateChangeDelayEnded()
{
    stateChangeDelay_->stop();
    endSizeMove();
}

void MainWindow::endSizeMove()
{
    if (!model_->sizeMoveEnded(frameGeometry().height()))
        sizeMoveEnded_->start(); // a long command is running: end the move after it
}

void MainWindow::waitForSizeMoveEnd()
{
    // After a maximise or restore the delay timer ends the change.
    if (!stateChangeDelay_->isActive())
        sizeMoveEnded_->start();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    commands_->guarded([this] { resized(); });
    waitForSizeMoveEnd();
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    waitForSizeMoveEnd();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // A maximise or restore counts as finished once the delay after it ends.
    // The change of size it brings follows it, as every change of state does,
    // also when Qt reports no new size (minimising, restoring a minimised
    // window).
    const auto* stateChange = static_cast<QWindowStateChangeEvent*>(event);
    const WindowChange change =
        WindowChangeOf(ShowStateOf(stateChange->oldState()), ShowStateOf(windowState()));
    commands_->guarded([this, change] {
        if (model_->windowStateChanged(change) && !stateChangeDelay_->isActive())
            stateChangeDelay_->start();
        resized();
    });
    if (change == WindowChange::Maximise || change == WindowChange::Restore)
        sizeMoveEnded_->stop();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedFileOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QString fileName = DroppedFileOf(event->mimeData());
    if (fileName.isEmpty())
        return;
    event->acceptProposedAction();
    documents_->openFile(fileName);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    bool close = false;
    commands_->guarded(
        [this, &close] { close = !model_->busy() && documents_->maySetTextAside(); });
    if (close)
        event->accept();
    else
        event->ignore();
}

} // namespace quorvel
