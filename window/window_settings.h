#pragma once

#include "analysis/metric_colour.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QSettings;

namespace quorvel {

class MainWindow;

// What the program keeps between runs. In settings read back, a value that
// is empty or missing leaves the window's own.
struct WindowSettings
{
    QByteArray geometry;       // the main window's size, place and state
    QByteArray bars;           // whether its tool bar is shown
    std::optional<int> format; // the place of the input format in its list
    QString lag;
    std::optional<bool> forwards;
    std::optional<bool> backwards;
    std::optional<ColourScale> colourScale;
    // Where the chart and statistics windows were; empty for beside the main
    // window.
    QByteArray chartGeometry;
    QByteArray statisticsGeometry;
    // The files last chosen in the file dialogs, and so their folders.
    QString openDialogFile;
    QString saveDialogFile;
    QStringList recentFiles;
};

// The window's settings, from `settings` and into them. A value that is
// missing, of the wrong kind or out of range leaves the window's own
// default, and a settings file that cannot be read is ignored whole: the
// window then starts as on the first run.
void RestoreSettings(MainWindow& window, QSettings& settings);
void SaveSettings(const MainWindow& window, QSettings& settings);
// Only the recent files, at once: they are kept even if the program does
// not end normally.
void SaveRecentFiles(const MainWindow& window, QSettings& settings);

} // namespace quorvel
