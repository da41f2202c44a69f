#pragma once

#include <QKeySequence>
#include <QObject>

class QAction;
class QMenu;

namespace quorvel {

// Shares Ctrl+C between the window and its text controls. Ctrl+C is Color
// All in the window: in the text view or the lag edit it copies the
// selection when there is one, and runs Color All when there is none. The
// controls' context menus still name Ctrl+C beside Copy, which Qt leaves out
// where a window shortcut has the same key.
class ShortcutKeeper : public QObject
{
public:
    ShortcutKeeper(QKeySequence key, QObject* parent) : QObject(parent), key_(key) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QKeySequence key_;
};

// Whether `action` is the Copy of a text control's standard context menu.
bool IsCopyAction(const QAction* action);

// Writes `key` beside the standard Copy action of `menu` when Qt left it out.
void ShowCopyKey(QMenu* menu, const QKeySequence& key);

} // namespace quorvel
