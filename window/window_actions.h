#pragma once

#include <QList>

class QAction;
class QWidget;

namespace quorvel {

// The main window's commands: each with its caption, icon, key, tooltip and
// an object name that stays the same from one version to the next (tests
// find the commands by it). The menus and the tool bar show these same
// actions, and every key works wherever the focus is in the window.
struct WindowActions
{
    explicit WindowActions(QWidget* window);

    // File.
    QAction* open;
    QAction* save;
    QAction* saveAs;
    QAction* print;
    QAction* quit;
    // Edit. Copy shows Ctrl+C beside it but leaves the key to Color All,
    // which hands it to a text control that has a selection.
    QAction* copy;
    QAction* find;
    QAction* selectAll;
    // View.
    QAction* growth;
    QAction* statistics;
    QList<QAction*> colourScales; // checkable, one of them checked, as kColourScales lists them
    QAction* forwards;            // checkable, as the direction boxes
    QAction* backwards;
    // Analysis.
    QAction* process;
    QAction* colourAll;
    QList<QAction*> formats; // checkable, one of them checked, as kInputFormatItems lists them
    QAction* lagSize;
    // Help.
    QAction* info;
};

} // namespace quorvel
