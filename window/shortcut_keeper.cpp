#include "window/shortcut_keeper.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace quorvel {

namespace {

bool hasSelection(const QObject* control)
{
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(control))
        return edit->textCursor().hasSelection();
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->hasSelectedText();
    return false;
}

} // namespace

bool ShortcutKeeper::eventFilter(QObject* watched, QEvent* event)
{
    // A control that accepts the override gets the key as a key press and the
    // shortcut never fires; leaving it unaccepted lets the shortcut run.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (QKeySequence(key->keyCombination()) == key_ && !hasSelection(watched)) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quorvel
