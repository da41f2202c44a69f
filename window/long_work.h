#pragma once

#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace quorvel {

// A command's work that may take long. For its first half second it runs as
// any command does, with the window waiting under the wait cursor (a stage on
// a worker lets the window paint meanwhile); past that, a modal progress
// dialog names the stage and shows how far the work has come, and, when the
// command allows it, offers Cancel. Cancelling takes effect when the running
// stage ends, or sooner in a stage that watches cancelFlag(): the command
// asks cancelRequested() between its stages.
class LongWork
{
public:
    // `title` is the command's name, the dialog's caption.
    LongWork(QWidget* window, const QString& title, bool cancellable);
    ~LongWork();

    // Runs `stage` on a worker thread and waits for it, keeping the screen
    // painted; user input waits until the dialog is shown. `stage` must touch nothing the GUI
    // thread uses meanwhile. `done` (0 to 1) is how far the command is when the stage starts.
    // Rethrows what `stage` throws.
    void onWorker(const QString& name, double done, const std::function<void()>& stage);

    // Tells how far work on the GUI thread has come; the dialog may appear.
    void progress(const QString& name, double done);

    // After this the command can no longer stop cleanly: Cancel goes.
    void pastReturn();

    bool cancelRequested() const { return cancelled_; }
    // The flag that Cancel sets too, for work that watches one while it runs.
    const std::atomic<bool>* cancelFlag() const { return &cancelFlag_; }

    // How long work runs before the dialog appears.
    static constexpr int kDialogDelayMs = 500;

    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

private:
    void show(const QString& name, double done);
    void requestCancel();
    void restoreCursor();

    QWidget* window_;
    QString title_;
    bool cancellable_;
    bool cancelled_ = false;
    bool waitCursor_ = true;
    std::atomic<bool> cancelFlag_{false};
    QElapsedTimer clock_;
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace quorvel
