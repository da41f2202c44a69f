#pragma once

#include <QKeySequence>
#include <QObject>

namespace quorvel {

// Keeps a window shortcut working over a text control that would take its
// key for itself, while the control has nothing selected. Ctrl+C is Color
// All in the window: in the text view or the lag edit it copies the
// selection when there is one, and runs Color All when there is none.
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
