// Quorvel (Lexamund): start-up.
#include "info_window.h"
#include "main_window.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel (Lexamund)"));

    quorvel::TfrmInfo frmInfo;
    quorvel::TfrmHlavni frmHlavni(&frmInfo);
    frmHlavni.show();
    // `quorvel FILE` opens the file as Open does.
    if (const QStringList arguments = QApplication::arguments(); arguments.size() > 1)
        frmHlavni.openFile(arguments.at(1));
    return QApplication::exec();
}
