// Peak memory of the program with a long text processed and coloured whole.
//
//   peak_window_memory [CHARACTERS]    (10,000,000 when not given)
//
// Writes a made-up Zipf text of about CHARACTERS characters to a UTF-8 file,
// then does what a user does: opens it in the main window, Process, Color
// All. Reports the process's peak resident set (VmHWM) and the engine's
// share per token. Run it under `/usr/bin/time -v` for the kernel's figure.
#include "bench/process_memory.h"
#include "bench/zipf_text.h"
#include "info/info_window.h"
#include "window/main_window.h"
#include "window/tests/window_driver.h"
#include "window/text_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace quorvel::bench {

namespace {

double mib(uint64_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

QString writeText(int64_t chars)
{
    const std::u16string text = MakeZipfText({.tokens = static_cast<uint64_t>(chars / 6)});
    const QString file = QDir::temp().filePath(
        QStringLiteral("quorvel-peak-%1.txt").arg(QCoreApplication::applicationPid()));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + file.toStdString());
    out.write(QStringView(text.data(), static_cast<qsizetype>(text.size())).toUtf8());
    return file;
}

} // namespace

int Main(int argc, char** argv)
{
    const int64_t chars = argc > 1 ? std::strtoll(argv[1], nullptr, 10) : 10'000'000;
    const QString file = writeText(chars);
    const uint64_t before = StatusBytes("VmHWM").value_or(0);

    InfoWindow info;
    MainWindow window(&info);
    const WindowDriver driver(window);
    window.resize(1000, 750);
    window.show();
    QApplication::processEvents();
    window.openFile(file);
    QApplication::processEvents();
    driver.process();
    QApplication::processEvents();
    driver.colourAll();
    QApplication::processEvents();
    QFile::remove(file);

    const uint64_t peak = StatusBytes("VmHWM").value_or(0);
    const std::size_t tokens = window.model().analysis().tokens().size();
    std::printf("characters       %lld\n", static_cast<long long>(driver.text().textLength()));
    std::printf("tokens           %zu\n", tokens);
    std::printf("peak resident    %.1f MiB (before the window: %.1f MiB)\n", mib(peak),
                mib(before));
    std::printf("per character    %.1f bytes\n",
                static_cast<double>(peak) / static_cast<double>(driver.text().textLength()));
    return 0;
}

} // namespace quorvel::bench

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    return quorvel::bench::Main(argc, argv);
}
