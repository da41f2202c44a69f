#pragma once

#include "info/info_window.h"
#include "window/main_window.h"

#include <QStringList>
#include <future>

namespace quorvel {

// The program's windows as it starts them: the main window shown, the info
// window created hidden after it, and a file named on the command line
// (`quorvel FILE`) opened as Open opens it.
class QuorvelApp
{
public:
    explicit QuorvelApp(const QStringList& arguments);

private:
    // The file named on the command line, read while the windows are made.
    std::future<FileForView> fileRead_;

public:
    InfoWindow infoWindow;
    MainWindow mainWindow;
};

} // namespace quorvel
