// The window's own events: the view coming to rest, as a call on the model;
// a file dropped onto it; closing it.
#include "view_model/window_model.h"
#include "window/command_runner.h"
#include "window/document_controller.h"
#include "window/main_window.h"
#include "window/text_view.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

namespace quorvel {

void MainWindow::viewHasSettled()
{
    if (!model_->viewSettled())
        viewSettled_->start(); // a long command is running: catch up after it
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
