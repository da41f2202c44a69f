#include "app/quorvel_app.h"

#include <QTimer>

namespace quorvel {

QuorvelApp::QuorvelApp(const QStringList& arguments) : mainWindow(&infoWindow)
{
    mainWindow.show();
    // The file opens once the event loop runs: the window appears and paints
    // at once, and the open then shows how it is going.
    if (arguments.size() > 1)
        QTimer::singleShot(0, &mainWindow,
                           [this, file = arguments.at(1)] { mainWindow.openFile(file); });
}

} // namespace quorvel
