/*
 * Turns the analysis controls' events into window model calls and shows their outcome through the
 * views and the user messages. Process and a format choice share runProcess, which reads the text
 * through a shared pointer and branches on the outcome's end. Lag edit keys and focus losses reach
 * the model through the event filter, each wrapped in commands_.run, as the format and colour
 * scale choices are. The puttingBack_ flag marks list changes made here, so the list's own change
 * handler returns at once while it is set.
 */
#include "window/analysis_controller.h"

#include "view_model/input_formats.h"
#include "view_model/window_model.h"
#include "window/analysis_views.h"
#include "window/command_runner.h"
#include "window/text_view.h"
#include "window/user_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace quorvel {

namespace {

// Copies the edit's text as UTF-16 code units; text.size() counts code units, not characters, so a
// surrogate pair adds two.
std::u16string textOf(const QLineEdit* edit)
{
    const QString text = edit->text();
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

} // namespace

AnalysisController::AnalysisController(WindowModel& model, CommandRunner& commands,
                                       AnalysisViews& views, TextView& text,
                                       AnalysisControls controls, QComboBox& colourScales)
    : model_(model), commands_(commands), views_(views), text_(text), controls_(controls),
      colourScales_(colourScales)
{
    // The filter sees every event of the lag edit before the edit does.
    controls_.lag->installEventFilter(this);
}

void AnalysisController::process()
{
    runProcess(&WindowModel::process);
}

void AnalysisController::formatChosen()
{
    if (puttingBack_)
        return;
    if (model_.busy()) { // a command is using the analysis
        showAnalysedFormat();
        return;
    }
    commands_.run([this] { runProcess(&WindowModel::chooseFormat); });
}

void AnalysisController::runProcess(ProcessCommand command)
{
    // The text stays as it is while Process reads it on a worker.
    const std::shared_ptr<const std::u16string> text = text_.sharedText();
    // The list's index picks an entry of kInputFormatItems; at() throws std::out_of_range for an
    // index outside it, such as -1 from an empty list.
    const InputFormat format = kInputFormatItems.at(controls_.format->currentIndex()).format;
    CommandOutcome outcome;
    try {
        // Calls process or chooseFormat through the member pointer; the lag goes as typed, and the
        // model judges it.
        outcome = (model_.*command)(*text, format, textOf(controls_.lag));
    } catch (...) {
        showAnalysedFormat(); // the last analysis stays on display
        // Rethrown once the list is put back, so the caller still sees the failure.
        throw;
    }
    switch (outcome.end) {
    case CommandEnd::NotRun:
        return;
    case CommandEnd::Cancelled:
        showAnalysedFormat(); // the last analysis stays whole
        return;
    case CommandEnd::Refused:
        // True: even a refusal replaces the analysis (without a metric), so the chart and
        // statistics reload.
        views_.followAnalysis(true);
        commands_.messages().error(QString::fromStdString(outcome.message));
        return;
    case CommandEnd::Done:
        views_.followAnalysis(true);
        // The notice comes once the progress dialog has gone.
        if (!outcome.message.empty())
            commands_.messages().message(QString::fromStdString(outcome.message));
        return;
    }
}

void AnalysisController::showAnalysedFormat()
{
    const std::optional<InputFormat> analysed = model_.analysedFormat();
    if (!analysed)
        return;
    // Without the flag, the index change made here would call formatChosen and start another run.
    puttingBack_ = true;
    controls_.format->setCurrentIndex(InputFormatIndex(*analysed));
    puttingBack_ = false;
}

void AnalysisController::applyTypedLag()
{
    // NotRun and Cancelled show nothing: the model left the last metric, colours and strip as they
    // were.
    const CommandOutcome outcome = model_.applyLag(textOf(controls_.lag));
    if (outcome.end == CommandEnd::Refused)
        commands_.messages().message(QString::fromStdString(outcome.message));
    else if (outcome.end == CommandEnd::Done)
        views_.followAnalysis(false);
}

void AnalysisController::lagKeyPressed(int key)
{
    // Return and the keypad's Enter both count as Enter; the model decides whether the typed lag
    // is applied now.
    if (model_.lagKeyPressed(key == Qt::Key_Return || key == Qt::Key_Enter))
        applyTypedLag();
}

void AnalysisController::lagEditLeft()
{
    if (model_.lagEditLeft())
        applyTypedLag();
}

bool AnalysisController::LeavesTheEdit(Qt::FocusReason reason)
{
    // A message box, a progress dialog, a menu or another program taking the
    // focus is not the user leaving the edit for another control.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool AnalysisController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == controls_.lag) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // The key is captured by value, so the closure does not refer to the event.
            commands_.run([this, key] { lagKeyPressed(key); });
        } else if (event->type() == QEvent::FocusOut &&
                   LeavesTheEdit(static_cast<QFocusEvent*>(event)->reason())) {
            commands_.run([this] { lagEditLeft(); });
        }
    }
    // The event is always passed on to the base filter, so the edit still receives every key and
    // focus change.
    return QObject::eventFilter(watched, event);
}

void AnalysisController::focusLagEdit()
{
    // ShortcutFocusReason is not a reason LeavesTheEdit excludes; selecting all lets the next
    // typed lag replace the old one.
    controls_.lag->setFocus(Qt::ShortcutFocusReason);
    controls_.lag->selectAll();
}

void AnalysisController::directionClicked()
{
    model_.changeDirection();
    views_.followAnalysis(false);
}

void AnalysisController::colourAll()
{
    model_.colourAll();
}

void AnalysisController::colourScaleChosen()
{
    if (puttingBack_)
        return;
    if (model_.busy()) { // the list goes back; the colours are being used
        puttingBack_ = true;
        // The list's index is the ColourScale's value, the same mapping the run below uses in
        // reverse.
        colourScales_.setCurrentIndex(static_cast<int>(model_.colourScale()));
        puttingBack_ = false;
        return;
    }
    commands_.run([this] {
        // Clamped to the scales: -1 from an emptied list becomes the first scale, and an index
        // past the end the last.
        const int index =
            std::clamp(colourScales_.currentIndex(), 0, static_cast<int>(kColourScales.size()) - 1);
        const auto scale = static_cast<ColourScale>(index);
        model_.setColourScale(scale);
        views_.showColourScale(scale);
    });
}

} // namespace quorvel
