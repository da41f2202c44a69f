#include "quorvel_app.h"

namespace quorvel {

QuorvelApp::QuorvelApp(const QStringList& arguments) : frmHlavni(&frmInfo)
{
    frmHlavni.show();
    if (arguments.size() > 1)
        frmHlavni.openFile(arguments.at(1));
}

} // namespace quorvel
