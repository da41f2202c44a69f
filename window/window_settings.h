#pragma once

class QSettings;

namespace quorvel {

class MainWindow;

// What the program keeps between runs, in `settings`: the window's geometry
// and state, the input format, the lag text, the direction boxes, the chart
// and statistics windows' geometry, the files of the file dialogs (and so
// their folders) and the recent files. A value that is missing, of the wrong
// kind or out of range leaves the window's own default, and a settings file
// that cannot be read is ignored whole: the window then starts as on the
// first run.
void RestoreSettings(MainWindow& window, QSettings& settings);
void SaveSettings(const MainWindow& window, QSettings& settings);
// Only the recent files, at once: they are kept even if the program does
// not end normally.
void SaveRecentFiles(const MainWindow& window, QSettings& settings);

} // namespace quorvel
