#include "window/shortcut_keeper.h"

#include <QKeyEvent>

namespace quorvel {

bool ShortcutKeeper::eventFilter(QObject* watched, QEvent* event)
{
    // A widget that accepts the override gets the key as a key press and the
    // shortcut never fires; leaving it unaccepted lets the shortcut run.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (QKeySequence(key->keyCombination()) == key_) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quorvel
