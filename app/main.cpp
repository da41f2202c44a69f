// Quorvel (Lexamund): start-up.
#include "app/quorvel_app.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // A file named on the command line is read while Qt sets itself up,
    // which takes about as long. Qt's own options come first when given, so
    // a first argument that is one is left to Qt.
    quorvel::FileReadAhead readAhead;
    if (argc > 1 && argv[1][0] != '-')
        readAhead = quorvel::StartReading(QString::fromLocal8Bit(argv[1]));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel (Lexamund)"));
    quorvel::QuorvelApp program(QApplication::arguments(), std::move(readAhead));
    return QApplication::exec();
}
