/*
 * Runs Find for the window: it opens the modeless dialog beside the window and, on each Find Next,
 * reads the dialog's text and options, asks the text view for the next occurrence and has the
 * window model show it, or tells the dialog that it was not found.
 */
#include "window/find_controller.h"

#include "view_model/window_model.h"
#include "window/find_dialog.h"
#include "window/text_view.h"

namespace quorvel {

FindController::FindController(QWidget& window, TextView& text, WindowModel& model)
    : window_(window), text_(text), model_(model), dialog_(new FindDialog(&window))
{
}

void FindController::showDialog()
{
    if (!dialog_->isVisible()) {
        const QRect frame = window_.frameGeometry();
        dialog_->adjustSize();
        dialog_->move(frame.right() - dialog_->width() - 60, frame.top() + 90);
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
    dialog_->focusFindText();
}

void FindController::findNext()
{
    const QString text = dialog_->findText();
    SearchTypes types;
    types.backward = !dialog_->down();
    types.wholeWord = dialog_->wholeWord();
    types.matchCase = dialog_->matchCase();
    const int caret = text_.textCursor().selectionStart();
    // Searching down begins one past the selection's start, so the occurrence that the last find
    // selected is not found again.
    const int start = dialog_->down() ? caret + 1 : caret;
    const int64_t length = text_.textLength();
    const int found = text_.findText(text, start, length, types);
    if (found < 0) {
        // Caret, selection, markers and the visible range stay as they were.
        dialog_->showNotFound(text);
        return;
    }
    model_.showMatch(found, static_cast<int>(text.size()));
}

} // namespace quorvel
