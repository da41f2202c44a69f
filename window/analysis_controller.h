#pragma once

#include "view_model/command_outcome.h"
#include "window/window_tool_bar.h"

#include <QObject>
#include <cstdint>
#include <string_view>

class QComboBox;

namespace quorvel {

class AnalysisViews;
class CommandRunner;
class TextView;
class WindowModel;
enum class InputFormat;

// The commands on the analysis: Process, the input format, the lag edit's
// rules, the direction boxes, Color All and the colour scale. Each handler
// calls the window model, then shows what came of it: the views follow a
// new analysis, a refused lag is told, and a cancelled or failed run puts
// the format list back on the format analysed.
class AnalysisController : public QObject
{
    Q_OBJECT

public:
    // Watches the lag edit's keys and focus.
    AnalysisController(WindowModel& model, CommandRunner& commands, AnalysisViews& views,
                       TextView& text, AnalysisControls controls, QComboBox& colourScales);

    void process();
    void colourAll();
    // A direction box was clicked: the text is coloured by the new direction.
    void directionClicked();
    // The format list changed: a processed text is processed again in the
    // chosen format; while a command runs, the list goes back.
    void formatChosen();
    // The colour scale list changed: the text, the strip, the key and the
    // chart take the chosen scale; while a command runs, the list goes back.
    void colourScaleChosen();
    // Lag Size: the lag edit gets the focus, its text selected.
    void focusLagEdit();

    // Whether a focus change with this reason is the user leaving the lag
    // edit for another control of the window.
    static bool LeavesTheEdit(Qt::FocusReason reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs Process, or the format change, on the text with the chosen format
    // and the typed lag; then shows what came of it.
    using ProcessCommand = CommandOutcome (WindowModel::*)(std::u16string_view text,
                                                           InputFormat format,
                                                           std::u16string_view lagText);
    void runProcess(ProcessCommand command);
    // The format list goes back to the format of the analysis on display.
    void showAnalysedFormat();
    // The lag typed into the lag edit: applied when it is an integer that is
    // above zero and below the number of tokens; otherwise the one message.
    void applyTypedLag();
    void lagKeyPressed(int key);
    void lagEditLeft();

    WindowModel& model_;
    CommandRunner& commands_;
    AnalysisViews& views_;
    TextView& text_;
    AnalysisControls controls_;
    QComboBox& colourScales_;
    // Set while a list is put back: its change is no choice of the user's.
    bool puttingBack_ = false;
};

} // namespace quorvel
