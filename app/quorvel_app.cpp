#include "app/quorvel_app.h"

#include <QTimer>

namespace quorvel {

namespace {

std::future<FileForView> readFileNamedIn(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return {};
    return std::async(std::launch::async, ReadFileForView, arguments.at(1));
}

} // namespace

QuorvelApp::QuorvelApp(const QStringList& arguments)
    : fileRead_(readFileNamedIn(arguments)), mainWindow(&infoWindow)
{
    mainWindow.show();
    // The file opens once the event loop runs: the window appears and paints
    // at once, and the open then shows how it is going.
    if (arguments.size() > 1)
        QTimer::singleShot(0, &mainWindow, [this, file = arguments.at(1)] {
            mainWindow.openFile(file, std::move(fileRead_));
        });
}

} // namespace quorvel
