// Quorvel (Lexamund): start-up.
#include "analysis/segmentation.h"
#include "app/quorvel_app.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage = R"(Usage: quorvel [FILE]

Shows, inside one text, where its vocabulary grows faster (green) or more
slowly (red) than a random sample of its own tokens would make it grow.
FILE, a plain-text or RTF file, is opened at start; Process (F9) analyses
the text in view. Qt's own options (e.g. -platform, -style) are taken too.

  -h, --help     show this text
  --version      show the program's version and the Qt and ICU versions
)";

// Answers --help and --version without starting the window; false for any
// other command line.
bool answeredWithoutWindow(int argc, char** argv)
{
    if (argc != 2)
        return false;
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(kUsage, stdout);
        return true;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("quorvel %s (Qt %s, ICU %s)\n", QUORVEL_VERSION, qVersion(),
                    quorvel::IcuVersion().c_str());
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (answeredWithoutWindow(argc, argv))
        return 0;
    // A file named on the command line is read while Qt sets itself up,
    // which takes about as long. Qt's own options come first when given, so
    // a first argument that is one is left to Qt.
    quorvel::FileReadAhead readAhead;
    if (argc > 1 && argv[1][0] != '-')
        readAhead = quorvel::StartReading(QString::fromLocal8Bit(argv[1]));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel (Lexamund)"));
    // Ties the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvel.Quorvel"));
    quorvel::QuorvelApp program(QApplication::arguments(), std::move(readAhead));
    return QApplication::exec();
}
