#pragma once

class QComboBox;
class QLabel;
class QStatusBar;

namespace quorvel {

class ColourKey;

// What the status bar shows: the token readout, and at the right the colour
// scale list above the key it chooses.
struct StatusBarControls
{
    QLabel* readout = nullptr;
    QComboBox* colourScale = nullptr;
    ColourKey* key = nullptr;
};

// Fills the status bar. The readout keeps the room of its three lines, so
// that the text above does not move as the pointer does; the bar shows no
// passing messages, which would hide it.
StatusBarControls FillStatusBar(QStatusBar& bar);

} // namespace quorvel
