// The handlers of the window's commands and analysis controls: each a call
// on the window model, then what the window shows of its outcome.
#include "view_model/input_formats.h"
#include "window/main_window.h"
#include "window/text_view.h"
#include "window/user_messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace quorvel {

namespace {

std::u16string textOf(const QLineEdit* edit)
{
    const QString text = edit->text();
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

} // namespace

void MainWindow::process()
{
    runProcess(&WindowModel::process);
}

void MainWindow::formatChosen()
{
    runProcess(&WindowModel::chooseFormat);
}

void MainWindow::runProcess(ProcessCommand command)
{
    stateChangeDelay->setInterval(WindowModel::DelayInterval(textView->textLength()));
    // The text stays as it is while Process reads it on a worker.
    const std::shared_ptr<const std::u16string> text = textView->sharedText();
    const InputFormat format = kInputFormatItems.at(formatList->currentIndex()).format;
    CommandOutcome outcome;
    try {
        outcome = (model_.*command)(*text, format, textOf(lagEdit));
    } catch (...) {
        showAnalysedFormat(); // the last analysis stays on display
        throw;
    }
    switch (outcome.end) {
    case CommandEnd::NotRun:
        return;
    case CommandEnd::Cancelled:
        showAnalysedFormat(); // the last analysis stays whole
        return;
    case CommandEnd::Refused:
        followAnalysis(true);
        messages_->error(QString::fromStdString(outcome.message));
        return;
    case CommandEnd::Done:
        followAnalysis(true);
        // The notice comes once the progress dialog has gone.
        if (!outcome.message.empty())
            messages_->message(QString::fromStdString(outcome.message));
        return;
    }
}

void MainWindow::showAnalysedFormat()
{
    const std::optional<InputFormat> analysed = model_.analysedFormat();
    if (!analysed)
        return;
    const QSignalBlocker quiet(formatList);
    formatList->setCurrentIndex(InputFormatIndex(*analysed));
}

// The lag size typed into the lag edit: applied when it is an integer that is
// above zero and below the number of tokens; otherwise the one message.
void MainWindow::applyTypedLag()
{
    const CommandOutcome outcome = model_.applyLag(textOf(lagEdit));
    if (outcome.end == CommandEnd::Refused)
        messages_->message(QString::fromStdString(outcome.message));
    else if (outcome.end == CommandEnd::Done)
        followAnalysis(false);
}

void MainWindow::lagKeyPressed(int key)
{
    if (model_.lagKeyPressed(key == Qt::Key_Return || key == Qt::Key_Enter))
        applyTypedLag();
}

void MainWindow::lagEditLeft()
{
    if (model_.lagEditLeft())
        applyTypedLag();
}

void MainWindow::directionClicked()
{
    model_.changeDirection();
    followAnalysis(false);
}

void MainWindow::colourAll()
{
    model_.colourAll();
}

void MainWindow::stripClicked(int y)
{
    model_.stripClicked(y);
}

void MainWindow::showInfo()
{
    if (!infoWindow_)
        return;
    infoWindow_->show();
    infoWindow_->raise();
    infoWindow_->activateWindow();
}

} // namespace quorvel
