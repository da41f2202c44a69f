// Opening crafted RTF files through the window's Open path, until the view
// is painted:
//   crafted_rtf/open/N   N single-letter runs in one paragraph with no
//                        spaces, their backgrounds alternating: one long
//                        unbreakable line with a format range per letter.
// The time should grow in proportion to the file.
//
//   QT_QPA_PLATFORM=offscreen quorvel_crafted_rtf_bench [Google Benchmark options]
#include "bench/window/bench_app_main.h"
#include "info/info_window.h"
#include "window/main_window.h"
#include "window/tests/window_driver.h"
#include "window/text_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

namespace quorvel::bench {

namespace {

// `runs` letters, each its own run, green and red by turns.
std::string CraftedRtf(int64_t runs)
{
    std::string rtf = "{\\rtf1\\ansi{\\colortbl;\\red0\\green255\\blue0;\\red255\\green0\\blue0;}";
    rtf.reserve(static_cast<std::size_t>(runs) * 16 + 64);
    for (int64_t i = 0; i < runs; ++i) {
        rtf += (i % 2 == 0) ? "{\\cb1 " : "{\\cb2 ";
        rtf += static_cast<char>('a' + i % 26);
        rtf += '}';
    }
    rtf += '}';
    return rtf;
}

void OpenCraftedRtf(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("crafted.rtf"));
    const std::string bytes = CraftedRtf(state.range(0));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size())) {
        state.SkipWithError("cannot write the crafted file");
        return;
    }
    out.close();
    InfoWindow info;
    MainWindow window(&info);
    window.resize(900, 700);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.openFile(file);
        window.repaint(); // laid out and painted, as the user sees it
        QApplication::processEvents();
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["characters"] = static_cast<double>(WindowDriver(window).text().textLength());
}

} // namespace

} // namespace quorvel::bench

int main(int argc, char** argv)
{
    using namespace quorvel::bench;
    return RunWindowBenchmarks(
        argc, argv,
        [](int, char**) {
            benchmark::RegisterBenchmark("crafted_rtf/open", OpenCraftedRtf)
                ->Arg(10'000)
                ->Arg(100'000)
                ->Arg(1'000'000)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        },
        [] {});
}
