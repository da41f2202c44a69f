#pragma once

#include "info/info_window.h"
#include "window/main_window.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <future>

namespace quorvel {

// A file being read on a worker from the start, before the window that
// shows it exists.
struct FileReadAhead
{
    QString fileName;
    std::future<FileForView> read;
};

// Where the program keeps its settings between runs: the freedesktop
// configuration folder.
QSettings* ProgramSettings();

// Starts reading `fileName`; nothing when it is empty.
FileReadAhead StartReading(const QString& fileName);

// The program's windows as it starts them: the main window shown, the info
// window created hidden after it, and a file named on the command line
// (`quorvel FILE`) opened as Open opens it. The file is read while the
// windows are made; `readAhead`, when it reads that same file, is taken
// instead of starting again.
class QuorvelApp
{
public:
    // Restores the settings of the last run; the destructor saves them.
    explicit QuorvelApp(const QStringList& arguments, FileReadAhead readAhead = {});
    ~QuorvelApp();
    QuorvelApp(const QuorvelApp&) = delete;
    QuorvelApp& operator=(const QuorvelApp&) = delete;

private:
    FileReadAhead fileRead_;

public:
    InfoWindow infoWindow;
    MainWindow mainWindow;
};

} // namespace quorvel
