#include "app/quorvel_app.h"

namespace quorvel {

QuorvelApp::QuorvelApp(const QStringList& arguments) : mainWindow(&infoWindow)
{
    mainWindow.show();
    if (arguments.size() > 1)
        mainWindow.openFile(arguments.at(1));
}

} // namespace quorvel
