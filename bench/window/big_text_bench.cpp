// The window on big texts, as a user meets it, at the window's default size:
//   big/open/...         Open until the text is laid out and painted;
//   big/process/...      Process straight after Open, until the view is
//                        coloured and the strip drawn;
//   big/lag_10_to_50/... "50" typed over the lag 10, then Enter;
//   big/color_all/...    Color All straight after Open and Process;
//   big/save_rtf/...     Save As RTF straight after Open and Process: the
//                        whole text coloured first (counter colour_ms), then
//                        the file written (counter write_ms).
// Each runs through the window's own handlers, as its command does, and all
// but the lag change start from a new window, so that every run finds the
// same state: only what is in view coloured.
//
// The texts:
//   kjv       the King James Bible as Debian's bible-kjv prints it, 73,811
//             lines of at most 79 columns, 4,298,239 bytes, made with
//                 apt-get install -y bible-kjv
//                 env -u COLUMNS bible Gen1:1-Rev22:21 > kjv.txt
//             (without COLUMNS, bible breaks its lines at 79 columns); its
//             path comes from --kjv=PATH or $QUORVEL_KJV, and its benchmarks
//             are skipped without one;
//   text_20m  a made-up Zipf text (bench/zipf_text.h) cut to 20,000,000
//             characters, written to a temporary UTF-8 file.
//
//   QT_QPA_PLATFORM=offscreen quorvel_big_text_bench [--kjv=PATH]
//                             [--benchmark_repetitions=5] [Google Benchmark options]
//
// A timed operation ends once the window has nothing left to do (a zero
// timer has fired) and has been repainted; the time is its wall time.
// Between two operations the window rests, untimed, until the timers the
// operation started (the view settling, the end of a move) have fired.
// Notices a user would close with OK (Save As's "please be patient" on a
// long text) are taken as read; an error box ends the benchmark.
//
// To profile only the timed operations, start perf disabled with a control
// FIFO and name it (and its acknowledgement FIFO) here:
//   mkfifo ctl ack
//   export QUORVEL_PERF_CONTROL=ctl QUORVEL_PERF_ACK=ack
//   perf record -g -D -1 --control=fifo:ctl,ack -- quorvel_big_text_bench ...
#include "bench/stage_clock.h"
#include "bench/window/answered_dialogs.h"
#include "bench/window/big_text_file.h"
#include "info/info_window.h"
#include "window/main_window.h"
#include "window/tests/window_driver.h"
#include "window/text_view.h"
#include "window/user_messages.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace quorvel::bench {

namespace {

constexpr int64_t kBigTextChars = 20'000'000;
constexpr std::string_view kKjvOption = "--kjv=";
constexpr const char* kNoKjv = "no King James Bible: give --kjv=PATH or set QUORVEL_KJV "
                               "(env -u COLUMNS bible Gen1:1-Rev22:21 > kjv.txt)";

// perf's control FIFO, when QUORVEL_PERF_CONTROL names one: perf records only
// between enable and disable. With QUORVEL_PERF_ACK, each command waits for
// perf's acknowledgement.
class PerfControl
{
public:
    PerfControl()
    {
        if (const char* control = std::getenv("QUORVEL_PERF_CONTROL"))
            control_ = ::open(control, O_WRONLY);
        if (const char* ack = std::getenv("QUORVEL_PERF_ACK"); ack && control_ >= 0)
            ack_ = ::open(ack, O_RDONLY);
    }
    ~PerfControl()
    {
        for (const int fd : {control_, ack_})
            if (fd >= 0)
                ::close(fd);
    }
    void send(std::string_view command) const
    {
        if (control_ < 0 || ::write(control_, command.data(), command.size()) < 0 || ack_ < 0)
            return;
        char reply[16];
        [[maybe_unused]] const ssize_t got = ::read(ack_, reply, sizeof reply);
    }

    PerfControl(const PerfControl&) = delete;
    PerfControl& operator=(const PerfControl&) = delete;

private:
    int control_ = -1;
    int ack_ = -1;
};

PerfControl& perf()
{
    static PerfControl control;
    return control;
}

// The user's side of the message boxes: a notice is read and closed, "Save
// changes?" is answered Discard, an error is kept for the benchmark to fail.
class ReadMessages : public UserMessages
{
public:
    void message(const QString&) override {}
    void error(const QString& text) override { errors += text + QLatin1Char('\n'); }
    SaveChoice askToSave(const QString&) override { return SaveChoice::Discard; }

    QString errors;
};

// The files the benchmarks open and write. The big text is made when first
// asked for, in a temporary folder, where the saved RTF goes too.
struct Inputs
{
    QTemporaryDir folder;
    QString kjv;
    QString bigText;

    QString pathOf(const std::string& input)
    {
        if (input == "kjv")
            return kjv;
        if (bigText.isEmpty()) {
            const QString file = folder.filePath(QStringLiteral("text_20m.txt"));
            writeBigText(file, kBigTextChars);
            bigText = file;
        }
        return bigText;
    }
    QString rtfFile() const { return folder.filePath(QStringLiteral("saved.rtf")); }
};

Inputs& inputs()
{
    static Inputs files;
    return files;
}

// Handles events until the event queues are empty: a zero timer fires only
// then.
void processUntilIdle()
{
    QCoreApplication::sendPostedEvents();
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// Handles events for a while, long enough for the window's settle timer to
// fire and its work to be done.
void rest()
{
    QEventLoop loop;
    QTimer::singleShot(3 * MainWindow::kViewSettleMs, &loop, &QEventLoop::quit);
    loop.exec();
    processUntilIdle();
}

// The main window at its default size, shown, with the text it holds.
struct BigWindow
{
    explicit BigWindow(std::string input) : input(std::move(input)), window(&info)
    {
        window.setMessages(&messages);
        window.setDialogs(&dialogs);
        window.show();
        rest();
    }

    InfoWindow info;
    ReadMessages messages;
    std::string input;
    bool processed = false;
    AnsweredDialogs dialogs;
    MainWindow window;
    WindowDriver driver{window};
};

// One window at a time, so that two big texts never share the memory.
std::unique_ptr<BigWindow>& current()
{
    static std::unique_ptr<BigWindow> window;
    return window;
}

BigWindow& freshWindow(const std::string& input)
{
    current().reset();
    current() = std::make_unique<BigWindow>(input);
    return *current();
}

BigWindow& openedWindow(const std::string& input)
{
    BigWindow& w = freshWindow(input);
    w.window.openFile(inputs().pathOf(input));
    rest();
    return w;
}

// A new window that opened `input` and processed it: the state a user is in
// straight after Process, with only what is in view coloured.
BigWindow& freshlyProcessed(const std::string& input)
{
    BigWindow& w = openedWindow(input);
    w.driver.process();
    rest();
    w.processed = true;
    return w;
}

// The window holding `input` processed with lag 10: the one an earlier
// benchmark left when it is so, or a new one.
BigWindow& processedWindow(const std::string& input)
{
    if (current() && current()->input == input && current()->processed)
        return *current();
    return freshlyProcessed(input);
}

// Times `operation` and the events it leaves, up to the window's repaint.
void timed(benchmark::State& state, StageClock& clock, BigWindow& w,
           const std::function<void()>& operation)
{
    perf().send("enable\n");
    clock.measure(state, [&] {
        operation();
        processUntilIdle();
        w.window.repaint();
    });
    perf().send("disable\n");
}

// The counters of a clock: the CPU time of all threads per run, and what
// the rest of the machine took meanwhile.
void reportClock(benchmark::State& state, const StageClock& clock)
{
    state.counters["cpu_ms"] = clock.cpuNsPer(1) / 1e6;
    clock.reportOthers(state);
}

// Types `text` over the lag edit's contents, key by key, as a user does.
void typeLag(BigWindow& w, const QString& text)
{
    w.driver.lagEdit().selectAll();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_0 + c.digitValue(), Qt::NoModifier,
                          QString(c));
        QApplication::sendEvent(&w.driver.lagEdit(), &press);
        QApplication::sendEvent(&w.driver.lagEdit(), &release);
    }
}

// Enter in the lag edit, which applies the lag typed there.
void pressEnterInLagEdit(BigWindow& w)
{
    QTest::keyClick(&w.driver.lagEdit(), Qt::Key_Return);
}

// Back to lag 10 after a lag change, untimed.
void restoreLag(BigWindow& w)
{
    if (w.driver.lagEdit().text() == QLatin1String("10"))
        return;
    typeLag(w, QStringLiteral("10"));
    pressEnterInLagEdit(w);
    rest();
}

void Open(benchmark::State& state, const std::string& input)
{
    StageClock clock;
    for (auto _ : state) {
        BigWindow& w = freshWindow(input);
        timed(state, clock, w, [&] { w.window.openFile(inputs().pathOf(input)); });
        rest();
    }
    reportClock(state, clock);
}

void Process(benchmark::State& state, const std::string& input)
{
    StageClock clock;
    for (auto _ : state) {
        BigWindow& w = openedWindow(input);
        timed(state, clock, w, [&] { w.driver.process(); });
        rest();
        w.processed = true;
    }
    reportClock(state, clock);
}

void LagChange(benchmark::State& state, const std::string& input)
{
    BigWindow& w = processedWindow(input);
    StageClock clock;
    for (auto _ : state) {
        restoreLag(w);
        typeLag(w, QStringLiteral("50"));
        timed(state, clock, w, [&] { pressEnterInLagEdit(w); });
        rest();
    }
    restoreLag(w);
    reportClock(state, clock);
}

void ColourAll(benchmark::State& state, const std::string& input)
{
    StageClock clock;
    for (auto _ : state) {
        BigWindow& w = freshlyProcessed(input);
        timed(state, clock, w, [&] { w.driver.colourAll(); });
        rest();
    }
    reportClock(state, clock);
}

// As Save As does, its file dialog answering at once: the whole text
// coloured (as Color All colours it), then the chosen name written; the
// iteration's time is the two together.
void SaveRtf(benchmark::State& state, const std::string& input)
{
    StageClock colouring;
    StageClock writing;
    for (auto _ : state) {
        BigWindow& w = freshlyProcessed(input);
        timed(state, colouring, w, [&] { w.driver.colourAll(); });
        if (!w.driver.model().wholeTextColoured()) {
            state.SkipWithError("the colouring before the save was cancelled");
            return;
        }
        w.dialogs.saveName = inputs().rtfFile();
        timed(state, writing, w, [&] { w.driver.saveAs(); });
        rest();
    }
    state.counters["colour_ms"] = colouring.wallNsPer(1) / 1e6;
    state.counters["write_ms"] = writing.wallNsPer(1) / 1e6;
    state.counters["cpu_ms"] = (colouring.cpuNsPer(1) + writing.cpuNsPer(1)) / 1e6;
    state.counters["others_cpu%"] = (colouring.othersCpuPercent() * colouring.wallNsPer(1) +
                                     writing.othersCpuPercent() * writing.wallNsPer(1)) /
                                    std::max(1.0, colouring.wallNsPer(1) + writing.wallNsPer(1));
    state.counters["rtf_bytes"] = static_cast<double>(QFileInfo(inputs().rtfFile()).size());
}

using Row = void (*)(benchmark::State&, const std::string&);

void registerRow(const char* name, const std::string& input, Row row, int iterations)
{
    benchmark::RegisterBenchmark(
        (std::string("big/") + name + "/" + input).c_str(),
        [input, row](benchmark::State& state) {
            if (inputs().pathOf(input).isEmpty()) {
                state.SkipWithError(kNoKjv);
                return;
            }
            row(state, input);
            if (!current())
                return;
            const WindowDriver& driver = current()->driver;
            if (!current()->messages.errors.isEmpty()) {
                state.SkipWithError(current()->messages.errors.toStdString().c_str());
                current().reset();
                return;
            }
            state.counters["chars"] = static_cast<double>(driver.text().textLength());
            state.counters["blocks"] = static_cast<double>(driver.text().document()->blockCount());
            state.counters["tokens"] = static_cast<double>(driver.analysis().tokens().size());
        })
        ->UseManualTime()
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
}

QString kjvPath(int argc, char** argv)
{
    std::string path;
    for (int i = 1; i < argc; ++i)
        if (std::string_view arg = argv[i]; arg.starts_with(kKjvOption))
            path = std::string(arg.substr(kKjvOption.size()));
    if (path.empty())
        if (const char* env = std::getenv("QUORVEL_KJV"))
            path = env;
    return QString::fromStdString(path);
}

} // namespace

int Main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    inputs().kjv = kjvPath(argc, argv);
    if (!inputs().kjv.isEmpty() && !QFileInfo(inputs().kjv).isFile()) {
        std::fprintf(stderr, "big_text_bench: no file '%s'\n", inputs().kjv.toLocal8Bit().data());
        return 1;
    }
    for (const std::string input : {"kjv", "text_20m"}) {
        registerRow("open", input, Open, 1);
        registerRow("process", input, Process, 1);
        registerRow("lag_10_to_50", input, LagChange, input == "kjv" ? 3 : 1);
        registerRow("color_all", input, ColourAll, 1);
        registerRow("save_rtf", input, SaveRtf, 1);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    current().reset(); // before the application object goes
    return 0;
}

} // namespace quorvel::bench

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    return quorvel::bench::Main(argc, argv);
}
