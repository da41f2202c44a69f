#include "window/shortcut_keeper.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <memory>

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

// The control's own context menu, as Qt makes it; null for other objects.
// A text view's menu is asked for on its viewport, at a point there.
QMenu* standardMenuOf(QObject* control, QPoint position)
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control->parent());
        edit && edit->viewport() == control)
        return edit->createStandardContextMenu(position);
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return line->createStandardContextMenu();
    return nullptr;
}

} // namespace

bool IsCopyAction(const QAction* action)
{
    // The text control names its actions; the line edit's are known by their
    // caption, as Qt translates it.
    return action->objectName() == QStringLiteral("edit-copy") ||
           action->text().section(u'\t', 0, 0) == QCoreApplication::translate("QLineEdit", "&Copy");
}

void ShowCopyKey(QMenu* menu, const QKeySequence& key)
{
    for (QAction* action : menu->actions())
        if (IsCopyAction(action) && !action->text().contains(u'\t'))
            action->setText(action->text() + u'\t' + key.toString(QKeySequence::NativeText));
}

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
    if (event->type() == QEvent::ContextMenu) {
        const auto* request = static_cast<QContextMenuEvent*>(event);
        if (const std::unique_ptr<QMenu> menu{standardMenuOf(watched, request->pos())}) {
            ShowCopyKey(menu.get(), key_);
            menu->exec(request->globalPos());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quorvel
