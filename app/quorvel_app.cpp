#include "app/quorvel_app.h"

#include "window/window_settings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

namespace quorvel {

namespace {

// The read of the file named in `arguments`: `readAhead` when it is that
// file's, else one started now.
FileReadAhead readOfFileNamedIn(const QStringList& arguments, FileReadAhead readAhead)
{
    const QString fileName = arguments.size() > 1 ? arguments.at(1) : QString();
    if (readAhead.read.valid() && readAhead.fileName == fileName)
        return readAhead;
    return StartReading(fileName);
}

} // namespace

QSettings* ProgramSettings()
{
    // $XDG_CONFIG_HOME/quorvel/quorvel.conf, ~/.config/quorvel/quorvel.conf by default.
    static QSettings settings(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/quorvel/quorvel.conf"),
        QSettings::IniFormat);
    return &settings;
}

FileReadAhead StartReading(const QString& fileName)
{
    if (fileName.isEmpty())
        return {};
    return {fileName, std::async(std::launch::async, ReadFileForView, fileName)};
}

QuorvelApp::QuorvelApp(const QStringList& arguments, FileReadAhead readAhead)
    : fileRead_(readOfFileNamedIn(arguments, std::move(readAhead))), mainWindow(&infoWindow)
{
    RestoreSettings(mainWindow, *ProgramSettings());
    QObject::connect(&mainWindow, &MainWindow::recentFilesChanged, &mainWindow,
                     [this] { SaveRecentFiles(mainWindow, *ProgramSettings()); });
    mainWindow.show();
    // The file opens once the event loop runs: the window appears and paints
    // at once, and the open then shows how it is going.
    if (!fileRead_.fileName.isEmpty())
        QTimer::singleShot(0, &mainWindow, [this] {
            mainWindow.openFile(fileRead_.fileName, std::move(fileRead_.read));
        });
}

QuorvelApp::~QuorvelApp()
{
    SaveSettings(mainWindow, *ProgramSettings());
}

} // namespace quorvel
