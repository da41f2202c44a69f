// Quorvel (Lexamund): start-up.
#include "info_window.h"
#include "main_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel (Lexamund)"));

    quorvel::TfrmInfo frmInfo;
    quorvel::TfrmHlavni frmHlavni(&frmInfo);
    frmHlavni.show();
    return QApplication::exec();
}
