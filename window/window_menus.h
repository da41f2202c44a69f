#pragma once

#include <QList>

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QMenuBar;

namespace quorvel {

struct WindowActions;

// Fills the menu bar: File (Open, the recent files, Save, Save As, Print,
// Quit), Edit (Copy, Find, Select All), View (Growth Chart, Statistics, the
// colour scales, the directions), Analysis (Process, Color All, the input
// formats, Lag Size) and Help (Info / About). Each menu and submenu has an
// object name that tests find it by.
void FillMenuBar(QMenuBar& bar, const WindowActions& actions, QMenu* recentFiles);

// Keeps the checkable menu items of a list's entries in step with the list:
// the item of the entry shown is checked, and choosing an item chooses its
// entry, as the user would in the list.
void MirrorList(QComboBox* list, const QList<QAction*>& items);

// Keeps a checkable menu item in step with a check box; choosing the item
// clicks the box, as the user would.
void MirrorCheckBox(QCheckBox* box, QAction* item);

} // namespace quorvel
