// The window on large texts, as a user meets it: open a plain-text file,
// Process, change the lag, take scroll-bar steps, scroll from top to bottom
// a page at a time, Color All and Save As RTF.
// Made-up Zipf texts of 10^5, 10^6 and 5·10^6 characters, and the King James
// Bible when its path is given (--kjv=PATH or $QUORVEL_KJV).
//
//   QT_QPA_PLATFORM=offscreen quorvel_large_text_bench [--kjv=PATH] [Google Benchmark options]
//
// Each benchmark runs its operation a few times on a window kept per text;
// the time is the wall time of the operation with the events it leaves
// (painting) handled.
#include "bench/text_file.h"
#include "bench/window/answered_dialogs.h"
#include "bench/window/bench_app_main.h"
#include "bench/zipf_text.h"
#include "info/info_window.h"
#include "window/main_window.h"
#include "window/tests/window_driver.h"
#include "window/text_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>

namespace quorvel::bench {

namespace {

std::string gKjvPath;

// Words of a Zipf text with about `chars` characters (six to a word).
std::u16string zipfTextOf(int64_t chars)
{
    ZipfTextOptions options;
    options.tokens = static_cast<uint64_t>(chars / 6);
    return MakeZipfText(options);
}

std::u16string textOf(const std::string& name, int64_t chars)
{
    return name == "kjv" ? ReadTextFile(gKjvPath) : zipfTextOf(chars);
}

QString scratchFile(const std::string& name, const char* suffix)
{
    return QDir::temp().filePath(QStringLiteral("quorvel-large-%1-%2.%3")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(QString::fromStdString(name), QLatin1String(suffix)));
}

// A shown window that opened the text from a UTF-8 file and processed it.
struct LargeWindow
{
    LargeWindow(const std::string& name, int64_t chars)
        : window(&info), file(scratchFile(name, "txt"))
    {
        const std::u16string text = textOf(name, chars);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write " + file.toStdString());
        out.write(QStringView(text.data(), static_cast<qsizetype>(text.size())).toUtf8());
        out.close();
        window.setDialogs(&dialogs);
        window.resize(1000, 750);
        window.show();
        QApplication::processEvents();
        open();
        driver.process();
        QApplication::processEvents();
    }
    ~LargeWindow()
    {
        QFile::remove(file);
        QFile::remove(scratchFile(name(), "rtf"));
    }

    void open() { window.openFile(file); }
    std::string name() const { return QFileInfo(file).baseName().toStdString(); }

    InfoWindow info;
    AnsweredDialogs dialogs;
    MainWindow window;
    WindowDriver driver{window};
    QString file;
};

std::map<std::string, std::unique_ptr<LargeWindow>>& windows()
{
    static std::map<std::string, std::unique_ptr<LargeWindow>> built;
    return built;
}

LargeWindow& windowFor(const std::string& name, int64_t chars)
{
    auto& w = windows()[name];
    if (!w)
        w = std::make_unique<LargeWindow>(name, chars);
    return *w;
}

// Times `operation` and the events it leaves, as one iteration.
template <class Operation> void timeOnce(benchmark::State& state, Operation&& operation)
{
    const auto start = std::chrono::steady_clock::now();
    operation();
    QApplication::processEvents();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

using Step = void (*)(benchmark::State&, LargeWindow&);

void registerStep(const char* stage, const std::string& name, int64_t chars, Step step,
                  int iterations)
{
    benchmark::RegisterBenchmark((std::string("large/") + stage + "/" + name).c_str(),
                                 [name, chars, step](benchmark::State& state) {
                                     if (name == "kjv" && gKjvPath.empty()) {
                                         state.SkipWithError("no --kjv=PATH given");
                                         return;
                                     }
                                     LargeWindow& w = windowFor(name, chars);
                                     step(state, w);
                                     state.counters["chars"] =
                                         static_cast<double>(w.driver.text().textLength());
                                     state.counters["tokens"] =
                                         static_cast<double>(w.driver.analysis().tokens().size());
                                 })
        ->UseManualTime()
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
}

void Open(benchmark::State& state, LargeWindow& w)
{
    for (auto _ : state)
        timeOnce(state, [&] { w.open(); });
    w.driver.process(); // the analysis again, for the benchmarks that follow
}

void Process(benchmark::State& state, LargeWindow& w)
{
    for (auto _ : state)
        timeOnce(state, [&] { w.driver.process(); });
}

void LagChange(benchmark::State& state, LargeWindow& w)
{
    int lag = 10;
    for (auto _ : state) {
        lag = lag == 10 ? 12 : 10;
        w.driver.lagEdit().setText(QString::number(lag));
        timeOnce(state, [&] { QTest::keyClick(&w.driver.lagEdit(), Qt::Key_Return); });
    }
}

// A press on the scroll bar's arrow: the view's scroll, then the view coming
// to rest, which colours what is in view.
void ScrollStep(benchmark::State& state, LargeWindow& w)
{
    QScrollBar* bar = w.driver.text().verticalScrollBar();
    bar->setValue(bar->maximum() / 3);
    QApplication::processEvents();
    for (auto _ : state)
        timeOnce(state, [&] {
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            QApplication::processEvents();
            w.driver.settleNow();
        });
}

// The whole text from top to bottom, a page per press on the scroll bar's
// track: the time is the whole way; the counters give the mean and the
// slowest step.
void ScrollThrough(benchmark::State& state, LargeWindow& w)
{
    QScrollBar* bar = w.driver.text().verticalScrollBar();
    double slowest = 0;
    double total = 0;
    int steps = 0;
    for (auto _ : state) {
        bar->setValue(0);
        QApplication::processEvents();
        total = 0;
        steps = 0;
        while (bar->value() < bar->maximum()) {
            const auto start = std::chrono::steady_clock::now();
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            QApplication::processEvents();
            w.driver.settleNow();
            QApplication::processEvents();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            total += seconds;
            slowest = std::max(slowest, seconds);
            ++steps;
        }
        state.SetIterationTime(total);
    }
    state.counters["steps"] = steps;
    state.counters["slowest_step_ms"] = slowest * 1000;
    state.counters["mean_step_ms"] = steps > 0 ? total * 1000 / steps : 0;
}

void ColorAll(benchmark::State& state, LargeWindow& w)
{
    for (auto _ : state) {
        w.driver.process(); // untimed: the text coloured in view only again
        timeOnce(state, [&] { w.driver.colourAll(); });
    }
}

void SaveRtf(benchmark::State& state, LargeWindow& w)
{
    w.dialogs.saveName = scratchFile(w.name(), "rtf");
    for (auto _ : state)
        timeOnce(state, [&] { w.driver.saveAs(); });
}

void registerBenchmarks(int argc, char** argv)
{
    gKjvPath = KjvPath(argc, argv);
    const std::pair<std::string, int64_t> texts[] = {
        {"zipf_1e5", 100'000}, {"zipf_1e6", 1'000'000}, {"zipf_5e6", 5'000'000}, {"kjv", 0}};
    for (const auto& [name, chars] : texts) {
        registerStep("open", name, chars, Open, 3);
        registerStep("process", name, chars, Process, 3);
        registerStep("lag_change", name, chars, LagChange, 4);
        registerStep("scroll_step", name, chars, ScrollStep, 50);
        registerStep("scroll_through", name, chars, ScrollThrough, 1);
        registerStep("color_all", name, chars, ColorAll, 2);
        registerStep("save_rtf", name, chars, SaveRtf, 2);
    }
}

} // namespace

} // namespace quorvel::bench

int main(int argc, char** argv)
{
    using namespace quorvel::bench;
    return RunWindowBenchmarks(argc, argv, registerBenchmarks, [] { windows().clear(); });
}
