#pragma once

#include "info/info_window.h"
#include "window/main_window.h"

#include <QStringList>

namespace quorvel {

// The program's windows as it starts them: the main window shown, the info
// window created hidden after it, and a file named on the command line
// (`quorvel FILE`) opened as Open opens it.
class QuorvelApp
{
public:
    explicit QuorvelApp(const QStringList& arguments);

    InfoWindow infoWindow;
    MainWindow mainWindow;
};

} // namespace quorvel
