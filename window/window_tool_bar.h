#pragma once

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QToolBar;

namespace quorvel {

struct WindowActions;

// The controls of the analysis on the tool bar.
struct AnalysisControls
{
    QCheckBox* forwards = nullptr;
    QCheckBox* backwards = nullptr;
    QLineEdit* lag = nullptr;
    QComboBox* format = nullptr;
};

// Fills the tool bar, left to right: Open with the recent files under its
// arrow, Save As, Process, Color All, Growth, Statistics, the direction
// boxes, the lag edit above the format list, Find and Info; the commands'
// buttons show their caption under the icon.
AnalysisControls FillToolBar(QToolBar& bar, const WindowActions& actions, QMenu* recentFiles);

} // namespace quorvel
