#pragma once

#include <QKeySequence>
#include <QObject>

namespace quorvel {

// Keeps a window shortcut working over widgets that would take its key for
// themselves: Ctrl+C is Color All everywhere in the window, also in the text
// view and the lag edit, which would otherwise copy.
class ShortcutKeeper : public QObject
{
public:
    ShortcutKeeper(QKeySequence key, QObject* parent) : QObject(parent), key_(key) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QKeySequence key_;
};

} // namespace quorvel
