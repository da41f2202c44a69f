#include "window/long_work.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <future>

namespace quorvel {

namespace {

constexpr int kSteps = 1000;
constexpr int kPollMs = 15;

// The progress dialog. It closes only with its work: Escape and the close
// box ask to cancel, as the Cancel button does, where the work allows it.
class WorkDialog : public QProgressDialog
{
public:
    explicit WorkDialog(QWidget* parent) : QProgressDialog(parent)
    {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        // Cancel must not hide the dialog and reset it, as it does by default:
        // the work goes on to the end of its stage.
        QObject::disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
    }

    void reject() override { emit canceled(); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        emit canceled();
    }
};

} // namespace

LongWork::LongWork(QWidget* window, const QString& title, bool cancellable)
    : window_(window), title_(title), cancellable_(cancellable)
{
    clock_.start();
    // Until the progress dialog appears, the wait cursor says the command is
    // at work.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

LongWork::~LongWork()
{
    restoreCursor();
}

void LongWork::restoreCursor()
{
    if (waitCursor_) {
        QApplication::restoreOverrideCursor();
        waitCursor_ = false;
    }
}

void LongWork::show(const QString& name, double done)
{
    if (!dialog_) {
        restoreCursor(); // the dialog shows the command at work, and its Cancel wants the arrow
        dialog_ = std::make_unique<WorkDialog>(window_);
        dialog_->setObjectName(QStringLiteral("progressDialog"));
        dialog_->setWindowTitle(title_);
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setRange(0, kSteps);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        if (!cancellable_)
            dialog_->setCancelButton(nullptr);
        QObject::connect(dialog_.get(), &QProgressDialog::canceled, dialog_.get(),
                         [this] { requestCancel(); });
        dialog_->show();
    }
    if (!cancelled_)
        dialog_->setLabelText(name);
    dialog_->setValue(static_cast<int>(done * kSteps));
}

void LongWork::onWorker(const QString& name, double done, const std::function<void()>& stage)
{
    // The loop that waits, and an object on this thread through which the
    // worker ends the wait as soon as it is done. Events posted to `waker`
    // after this function returns go with it.
    QEventLoop* waiting = nullptr;
    QObject waker;
    std::future<void> result = std::async(std::launch::async, [&] {
        struct WakeWhenDone
        {
            QObject& waker;
            QEventLoop*& waiting;
            ~WakeWhenDone()
            {
                QMetaObject::invokeMethod(
                    &waker,
                    [loop = &waiting] {
                        if (*loop)
                            (*loop)->quit();
                    },
                    Qt::QueuedConnection);
            }
        } wake{waker, waiting};
        stage();
    });
    const auto finished = [&result] {
        return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    for (bool named = false;;) {
        if (!named && (dialog_ || clock_.elapsed() >= kDialogDelayMs)) {
            show(name, done);
            named = true;
        }
        if (finished())
            break;
        // Until the dialog appears the window keeps painting and its timers
        // keep running, but what the user types or clicks waits for the
        // command to end, as it would for any command.
        const bool shown = dialog_ != nullptr;
        QEventLoop loop;
        QTimer poll; // for the moment the dialog is due
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (finished() || (!shown && clock_.elapsed() >= kDialogDelayMs))
                loop.quit();
        });
        poll.start(kPollMs);
        waiting = &loop;
        if (!finished())
            loop.exec(shown ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        waiting = nullptr;
    }
    result.get();
}

void LongWork::progress(const QString& name, double done)
{
    if (dialog_ || clock_.elapsed() >= kDialogDelayMs)
        show(name, done); // a modal dialog's setValue lets it paint and be used
}

void LongWork::requestCancel()
{
    if (!cancellable_ || cancelled_)
        return;
    cancelled_ = true;
    cancelFlag_.store(true);
    dialog_->setLabelText(QObject::tr("Cancelling..."));
    if (auto* button = dialog_->findChild<QPushButton*>())
        button->setEnabled(false);
}

void LongWork::pastReturn()
{
    cancellable_ = false;
    if (auto* button = dialog_ ? dialog_->findChild<QPushButton*>() : nullptr)
        button->setEnabled(false);
}

} // namespace quorvel
