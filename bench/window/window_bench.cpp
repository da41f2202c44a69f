// The window's share of the work on long texts:
//   strip/rows/...        BuildStripRows alone: one walk over the tokens;
//   strip/rebuild/...     the strip rebuilt: the rows, every row drawn,
//                         the markers;
//   scroll/message/...    what the window does for one scroll-bar message
//                         (measure the visible range, move the markers);
//   scroll/end/...        the closing message: colour what is in view too;
//   scroll/step/...       a message and the view's own scroll after it;
//   document/save_rtf/... Save As RTF of the wholly coloured text;
//   document/open_rtf/... opening that file again.
// The texts are made-up Zipf texts (see zipf_text.h).
//
//   QT_QPA_PLATFORM=offscreen quorvel_window_bench [Google Benchmark options]
#include "analysis/analysis.h"
#include "bench/window/answered_dialogs.h"
#include "bench/window/bench_app_main.h"
#include "bench/zipf_text.h"
#include "info/info_window.h"
#include "view_model/strip_rows.h"
#include "window/main_window.h"
#include "window/orientation_strip.h"
#include "window/tests/window_driver.h"
#include "window/text_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace quorvel::bench {

namespace {

QString toQString(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A processed window holding a Zipf text of `tokens` words, its strip
// `stripHeight` pixels high. Built once per size and kept for the runs.
struct ProcessedWindow
{
    ProcessedWindow(uint64_t tokens, int stripHeight) : window(&info)
    {
        ZipfTextOptions options;
        options.tokens = tokens;
        // The view takes the text with LF breaks; its text string has CR LF.
        QString text = toQString(MakeZipfText(options));
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        window.setDialogs(&dialogs);
        driver.strip().setFixedHeight(stripHeight);
        window.resize(900, stripHeight + 60);
        window.show();
        driver.text().setPlainText(text);
        QApplication::processEvents();
        driver.process();
        QApplication::processEvents();
    }

    QScrollBar* bar() const { return driver.text().verticalScrollBar(); }

    // Moves the view one line down, wrapping to the middle at the end.
    void scrollOneLine()
    {
        if (bar()->value() >= bar()->maximum())
            bar()->setValue(bar()->maximum() / 2);
        bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }

    InfoWindow info;
    AnsweredDialogs dialogs;
    MainWindow window;
    WindowDriver driver{window};
};

// The windows built so far; they must go before the application object.
std::map<std::pair<uint64_t, int>, std::unique_ptr<ProcessedWindow>>& windows()
{
    static std::map<std::pair<uint64_t, int>, std::unique_ptr<ProcessedWindow>> built;
    return built;
}

ProcessedWindow& windowWith(uint64_t tokens, int stripHeight)
{
    auto& w = windows()[{tokens, stripHeight}];
    if (!w)
        w = std::make_unique<ProcessedWindow>(tokens, stripHeight);
    return *w;
}

void setTextCounters(benchmark::State& state, const ProcessedWindow& w)
{
    state.counters["tokens"] = static_cast<double>(w.driver.analysis().tokens().size());
    state.counters["chars"] = static_cast<double>(w.driver.text().textLength());
}

void StripRows(benchmark::State& state)
{
    ProcessedWindow& w = windowWith(static_cast<uint64_t>(state.range(0)), 1000);
    const auto tokens = w.driver.analysis().tokens().records();
    const int64_t length = w.driver.text().textLength();
    for (auto _ : state) {
        auto rows = BuildStripRows(tokens, Direction::Forwards, 1000, length);
        benchmark::DoNotOptimize(rows.data());
    }
    setTextCounters(state, w);
}

// The end of a resize that changed the window's height: the strip built
// again, and what is in view measured and coloured.
void StripRebuild(benchmark::State& state)
{
    ProcessedWindow& w = windowWith(static_cast<uint64_t>(state.range(0)), 1000);
    int change = 1;
    for (auto _ : state) {
        // The strip one pixel higher or lower, untimed (its height is fixed,
        // so a new window size would leave it as it is); the view coming to
        // rest after it builds the strip again.
        state.PauseTiming();
        w.driver.strip().setFixedHeight(w.driver.strip().height() + change);
        change = -change;
        QApplication::processEvents();
        state.ResumeTiming();
        w.driver.settleNow();
    }
    state.counters["rows"] = static_cast<double>(w.driver.model().stripRows().size());
    setTextCounters(state, w);
}

// The view comes to rest once per iteration (it is measured, what is in view
// coloured, the markers moved), with the view moved one line between, timed
// too when `timeTheViewToo`.
void ViewAtRest(benchmark::State& state, bool timeTheViewToo)
{
    ProcessedWindow& w = windowWith(static_cast<uint64_t>(state.range(0)), 700);
    w.bar()->setValue(w.bar()->maximum() / 2);
    for (auto _ : state) {
        w.driver.settleNow();
        if (!timeTheViewToo)
            state.PauseTiming();
        w.scrollOneLine();
        QApplication::processEvents(); // paints the view as the screen would
        if (!timeTheViewToo)
            state.ResumeTiming();
    }
    setTextCounters(state, w);
}

// A wholly coloured text saved as RTF and opened again, through the window's
// own Save As (its dialog answering at once) and Open.
QString savedRtfFile()
{
    static const QString file = QDir::temp().filePath(
        QStringLiteral("quorvel-bench-%1.rtf").arg(QCoreApplication::applicationPid()));
    return file;
}

void SaveRtf(benchmark::State& state)
{
    ProcessedWindow& w = windowWith(static_cast<uint64_t>(state.range(0)), 700);
    w.driver.colourAll();
    w.dialogs.saveName = savedRtfFile();
    for (auto _ : state)
        w.driver.saveAs();
    state.counters["bytes"] = static_cast<double>(QFileInfo(savedRtfFile()).size());
    setTextCounters(state, w);
}

void OpenRtf(benchmark::State& state)
{
    ProcessedWindow& w = windowWith(static_cast<uint64_t>(state.range(0)), 700);
    if (!QFileInfo::exists(savedRtfFile())) {
        state.SkipWithError("run document/save_rtf first");
        return;
    }
    for (auto _ : state) {
        w.window.openFile(savedRtfFile());
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    setTextCounters(state, w);
}

// 10^6 words; 800000 words make a text of about five million characters.
constexpr int64_t kMillionTokens = 1'000'000;
constexpr int64_t kFiveMillionChars = 800'000;
constexpr int64_t kMillionChars = 167'000;

} // namespace

} // namespace quorvel::bench

int main(int argc, char** argv)
{
    using namespace quorvel;
    using namespace quorvel::bench;
    return RunWindowBenchmarks(
        argc, argv,
        [](int, char**) {
            benchmark::RegisterBenchmark("strip/rows", StripRows)
                ->Arg(kMillionTokens)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("strip/rebuild", StripRebuild)
                ->Arg(kMillionTokens)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("scroll/rest", ViewAtRest, false)
                ->Arg(kFiveMillionChars)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark("scroll/step", ViewAtRest, true)
                ->Arg(kFiveMillionChars)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark("document/save_rtf", SaveRtf)
                ->Arg(kMillionChars)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("document/open_rtf", OpenRtf)
                ->Arg(kMillionChars)
                ->Unit(benchmark::kMillisecond);
        },
        [] {
            windows().clear();
            QFile::remove(savedRtfFile());
        });
}
