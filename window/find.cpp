// Find: the modeless find dialog and the search for each next occurrence.
#include "window/find_dialog.h"
#include "window/main_window.h"
#include "window/text_view.h"

#include <QLineEdit>
#include <algorithm>

namespace quorvel {

void MainWindow::showFindDialog()
{
    if (!findDialog->isVisible()) {
        // Beside the main window: at its top right, over the text.
        const QRect frame = frameGeometry();
        findDialog->adjustSize();
        findDialog->move(frame.right() - findDialog->width() - 60, frame.top() + 90);
    }
    findDialog->show();
    findDialog->raise();
    findDialog->activateWindow();
    findDialog->findWhatEdit->setFocus();
    findDialog->findWhatEdit->selectAll();
}

void MainWindow::findNext()
{
    const QString text = findDialog->findText();
    SearchTypes types;
    types.backward = !findDialog->down();
    types.wholeWord = findDialog->wholeWord();
    types.matchCase = findDialog->matchCase();
    const int caret = textView->textCursor().selectionStart();
    const int start = findDialog->down() ? caret + 1 : caret;
    const int64_t length = textView->textLength();
    const int found = textView->findText(text, start, length, types);
    if (found < 0) {
        // Caret, selection, markers and the visible range stay as they were.
        findDialog->showNotFound(text);
        return;
    }
    model_.showMatch(found, static_cast<int>(text.size()));
}

} // namespace quorvel
