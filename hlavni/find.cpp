// Find: the modeless find dialog and the search for each next occurrence.
#include "find_dialog.h"
#include "main_window.h"
#include "text_view.h"

#include <QLineEdit>
#include <algorithm>

namespace quorvel {

void TfrmHlavni::SearchFind1Execute()
{
    if (!FindDialog1->isVisible()) {
        // Beside the main window: at its top right, over the text.
        const QRect frame = frameGeometry();
        FindDialog1->adjustSize();
        FindDialog1->move(frame.right() - FindDialog1->width() - 60, frame.top() + 90);
    }
    FindDialog1->show();
    FindDialog1->raise();
    FindDialog1->activateWindow();
    FindDialog1->FindWhat->setFocus();
    FindDialog1->FindWhat->selectAll();
}

void TfrmHlavni::SearchFind1FindDialogFind()
{
    const QString text = FindDialog1->findText();
    SearchTypes types;
    types.backward = !FindDialog1->down();
    types.wholeWord = FindDialog1->wholeWord();
    types.matchCase = FindDialog1->matchCase();
    const int caret = RichEdit->textCursor().selectionStart();
    const int start = FindDialog1->down() ? caret + 1 : caret;
    const int32_t span = PosledniViditelna - PrvniViditelna;
    const int32_t oldPosition = caret;
    const int64_t length = RichEdit->textLength();
    const int found = RichEdit->findText(text, start, length, types);
    if (found < 0) {
        // Caret, selection, markers and the visible range stay as they were.
        FindDialog1->showNotFound(text);
        return;
    }

    const int32_t newPosition = putCaretInView(found);
    // A match after the old caret is taken as the first visible position.
    estimateVisibleRange(newPosition, span, oldPosition < newPosition, length);
    SpravnaPoziceNaPostrannimPanelu();
    RichEdit->setFocus();
    Oznac(false);
    ZjistiViditelnePozice();

    QTextCursor cursor(RichEdit->document());
    cursor.setPosition(found);
    cursor.setPosition(found + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
    RichEdit->setTextCursor(cursor);
    RichEdit->ensureCursorVisible();
    RichEdit->setFocus();
    Oznac(false);
}

} // namespace quorvel
