// Quorvel (Lexamund): start-up.
#include "app/quorvel_app.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel (Lexamund)"));
    quorvel::QuorvelApp program(QApplication::arguments());
    return QApplication::exec();
}
