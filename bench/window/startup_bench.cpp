// The program's start-up as a user meets it, on a real X server: the time
// from starting `quorvel FILE` until its window is on screen, and until the
// text is painted in it.
//
//   xvfb-run -a -s "-screen 0 1280x900x24 -wr" quorvel_startup_bench
//       --program=PATH/quorvel [--kjv=PATH] [--runs=5] [--save-frames=DIR]
//
// -wr makes Xvfb's root window white, so an empty screen is white; the bench
// refuses to start on a screen that is not.
//
// The texts:
//   kjv       the King James Bible as Debian's bible-kjv prints it (see
//             big_text_bench.cpp); its path comes from --kjv=PATH or
//             $QUORVEL_KJV, and its row is skipped without one;
//   text_20m  the made-up Zipf text of 20,000,000 characters the big-text
//             benchmark opens, written to a temporary UTF-8 file.
//
// A run starts the program with QProcess and from then on grabs the whole
// screen about every 20 ms, sleeping between grabs so that on two cores the
// program and the X server keep their CPU. Each grab is timed at its middle
// and counts its dark pixels (grey below 100) and its non-white ones. Once
// at least 1 s has passed and the dark count has kept within 1 % (plus a few
// pixels, for the blinking text cursor) for 1.5 s, the screen has settled
// and the program is killed; a run that has not settled after 60 s fails.
// A first run without a file gives D0, the dark pixels of the empty window.
// For a run with a file, with Dfinal its settled dark count:
//   window shown  the first grab with more than 5000 non-white pixels;
//   text painted  the first grab with at least D0 + (Dfinal - D0) / 2 dark
//                 pixels.
// Both are late by up to one sampling interval; each run's line gives the
// interval and how long a grab took.
// A window that stays without its text for 1.5 s settles too early: the
// bench then stops with "the text never appeared".
//
// --save-frames=DIR writes PNGs, for a check by eye: the settled empty
// window, and for the first run of each text the grabs at "window shown",
// "text painted" and the end, and in a folder of their own all the grabs
// that differed by more than the cursor from the one before, named by their
// time. Only those differing grabs are kept, so a saved moment is shown by
// the last of them at or before it.
#include "bench/machine_load.h"
#include "bench/window/big_text_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvel::bench {

namespace {

constexpr int64_t kBigTextChars = 20'000'000;

constexpr int kSampleIntervalMs = 20; // from the start of one grab to the next
constexpr int kMinSleepMs = 10;       // between two grabs, however long a grab took
constexpr double kMinRunMs = 1000;
constexpr double kSettleMs = 1500;
constexpr double kGiveUpMs = 60'000;
constexpr double kSettleShare = 0.01; // of the dark count
constexpr int64_t kCursorPixels = 50; // the text cursor, on or off
constexpr int kDarkGrey = 100;
constexpr int64_t kShownPixels = 5000;   // non-white: the window is on screen
constexpr int64_t kMinTextPixels = 2000; // dark, over the empty window's
constexpr int kEmptyScreenWaitMs = 5000; // for the last run's window to go
constexpr int kProcessStartWaitMs = 10'000;
constexpr int kProcessEndWaitMs = 5000;
constexpr double kBusyCpus = 0.5;       // the machine is too busy for steady times
constexpr std::size_t kMaxFrames = 200; // kept for --save-frames, about 4.6 MB each

const char* const kUsage =
    "usage: xvfb-run -a -s \"-screen 0 1280x900x24 -wr\" quorvel_startup_bench\n"
    "           --program=PATH/quorvel [--kjv=PATH] [--runs=5] [--save-frames=DIR]\n";

// Ends the benchmark with a message; main() prints it and fails.
struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

std::string str(const QString& s)
{
    return s.toStdString();
}

struct Options
{
    QString program;
    QString kjv;
    int runs = 5;
    QString frameFolder; // empty: no PNGs
};

Options parseOptions(const QStringList& arguments)
{
    Options options;
    const auto value = [](const QString& argument, QLatin1StringView name) {
        return argument.startsWith(name) ? std::optional(argument.mid(name.size())) : std::nullopt;
    };
    for (const QString& argument : arguments.mid(1)) {
        if (const auto v = value(argument, QLatin1StringView("--program=")))
            options.program = *v;
        else if (const auto v = value(argument, QLatin1StringView("--kjv=")))
            options.kjv = *v;
        else if (const auto v = value(argument, QLatin1StringView("--save-frames=")))
            options.frameFolder = *v;
        else if (const auto v = value(argument, QLatin1StringView("--runs="))) {
            bool ok = false;
            options.runs = v->toInt(&ok);
            if (!ok || options.runs < 1)
                throw Failure("--runs wants a whole number from 1 up, not '" + str(*v) + "'");
        } else
            throw Failure("unknown argument '" + str(argument) + "'\n" + kUsage);
    }
    if (options.program.isEmpty())
        throw Failure(std::string("no program: give --program=PATH/quorvel\n") + kUsage);
    if (!QFileInfo(options.program).isExecutable())
        throw Failure("no program '" + str(options.program) + "' to run");
    if (options.kjv.isEmpty())
        options.kjv = qEnvironmentVariable("QUORVEL_KJV");
    if (!options.kjv.isEmpty() && !QFileInfo(options.kjv).isFile())
        throw Failure("no file '" + str(options.kjv) + "'");
    if (!options.frameFolder.isEmpty() && !QDir().mkpath(options.frameFolder))
        throw Failure("cannot make the folder '" + str(options.frameFolder) + "'");
    return options;
}

struct Counts
{
    int64_t dark = 0;
    int64_t nonWhite = 0;
};

Counts countPixels(const QImage& grab)
{
    const QImage image =
        grab.format() == QImage::Format_RGB32 ? grab : grab.convertToFormat(QImage::Format_RGB32);
    Counts counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            counts.dark += qGray(pixel) < kDarkGrey;
            counts.nonWhite += (pixel & 0xffffffu) != 0xffffffu;
        }
    }
    return counts;
}

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// A grab kept for --save-frames.
struct Frame
{
    QImage image;
    double ms = 0;
    Counts counts;
};

struct Sample
{
    double ms = 0; // since the program was started, at the middle of the grab
    double grabMs = 0;
    Counts counts;
    int frame = -1; // the kept grab that stands for this one, if any
};

// What one run saw, from the program's start until the screen settled.
struct Run
{
    std::vector<Sample> samples;
    std::vector<Frame> frames;
    bool settled = false;

    int64_t settledDark() const { return samples.back().counts.dark; }
    double grabMsMedian() const;
    double intervalMs() const
    {
        return samples.size() < 2 ? 0
                                  : (samples.back().ms - samples.front().ms) /
                                        static_cast<double>(samples.size() - 1);
    }
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Run::grabMsMedian() const
{
    std::vector<double> ms;
    for (const Sample& s : samples)
        ms.push_back(s.grabMs);
    return median(ms);
}

bool nearDark(int64_t dark, int64_t reference)
{
    return static_cast<double>(std::llabs(dark - reference)) <=
           kSettleShare * static_cast<double>(reference) + static_cast<double>(kCursorPixels);
}

// How long the dark count has kept near its latest value.
double steadyMs(const std::vector<Sample>& samples)
{
    const int64_t latest = samples.back().counts.dark;
    std::size_t first = samples.size() - 1;
    while (first > 0 && nearDark(samples[first - 1].counts.dark, latest))
        --first;
    return samples.back().ms - samples[first].ms;
}

// Waits until the screen is all white again: the last run's window gone.
void waitForEmptyScreen()
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const Counts counts = countPixels(grabScreen());
        if (counts.nonWhite == 0)
            return;
        if (waited.elapsed() > kEmptyScreenWaitMs)
            throw Failure("the screen is not empty: " + std::to_string(counts.nonWhite) +
                          " pixels are not white. Run on an X server of its own whose root "
                          "window is white (Xvfb -wr)");
        QThread::msleep(50);
    }
}

// Starts the program (with `file`, unless it is empty) and grabs the screen
// until it settles, then kills the program. With `keepFrames`, keeps the
// grabs that differ from the one kept before by more than the cursor, up to
// kMaxFrames of them; from then on, a sample has no frame.
Run sampleStartup(const QString& program, const QString& file, bool keepFrames)
{
    waitForEmptyScreen();
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, file.isEmpty() ? QStringList() : QStringList{file});
    if (!process.waitForStarted(kProcessStartWaitMs))
        throw Failure("cannot start " + str(program) + ": " + str(process.errorString()));

    Run run;
    for (;;) {
        const qint64 before = clock.nsecsElapsed();
        const QImage image = grabScreen();
        const qint64 after = clock.nsecsElapsed();
        Sample sample{.ms = static_cast<double>(before + after) / 2e6,
                      .grabMs = static_cast<double>(after - before) / 1e6,
                      .counts = countPixels(image)};
        if (keepFrames) {
            const auto differs = [&](const Counts& kept) {
                return std::llabs(kept.dark - sample.counts.dark) > kCursorPixels ||
                       std::llabs(kept.nonWhite - sample.counts.nonWhite) > kCursorPixels;
            };
            if (run.frames.empty() || differs(run.frames.back().counts)) {
                if (run.frames.size() < kMaxFrames)
                    run.frames.push_back({image, sample.ms, sample.counts});
                else
                    keepFrames = false; // the later grabs are not all kept: none stands
            }
            if (keepFrames)
                sample.frame = static_cast<int>(run.frames.size()) - 1;
        }
        run.samples.push_back(sample);
        if (sample.ms >= kMinRunMs && steadyMs(run.samples) >= kSettleMs) {
            run.settled = true;
            break;
        }
        if (sample.ms > kGiveUpMs)
            break;
        const qint64 nextMs = before / 1'000'000 + kSampleIntervalMs;
        const int sleepMs =
            static_cast<int>(std::max<qint64>(kMinSleepMs, nextMs - clock.elapsed()));
        if (process.waitForFinished(sleepMs) || process.state() == QProcess::NotRunning)
            throw Failure(str(program) + " ended on its own after " +
                          std::to_string(clock.elapsed()) + " ms (" +
                          (process.exitStatus() == QProcess::CrashExit
                               ? std::string("crashed")
                               : "exit code " + std::to_string(process.exitCode())) +
                          ")");
    }
    process.kill();
    process.waitForFinished(kProcessEndWaitMs);
    return run;
}

void saveFrame(const Options& options, const Run& run, std::size_t sample, const QString& name)
{
    const Sample& s = run.samples.at(sample);
    const QString file =
        QDir(options.frameFolder)
            .filePath(QStringLiteral("%1-%2ms.png").arg(name).arg(std::lround(s.ms)));
    if (s.frame < 0) {
        std::printf("  %s: not kept, more than %zu different screens before it\n", qPrintable(file),
                    kMaxFrames);
        return;
    }
    if (!run.frames.at(static_cast<std::size_t>(s.frame)).image.save(file))
        throw Failure("cannot write " + str(file));
    std::printf("  saved %s (%lld dark, %lld non-white pixels)\n", qPrintable(file),
                static_cast<long long>(s.counts.dark), static_cast<long long>(s.counts.nonWhite));
}

// Every kept grab of a run, in the folder `name`, named by its time.
void saveAllFrames(const Options& options, const Run& run, const QString& name)
{
    const QDir folder(QDir(options.frameFolder).filePath(name));
    if (!folder.mkpath(QStringLiteral(".")))
        throw Failure("cannot make the folder '" + str(folder.path()) + "'");
    for (const Frame& frame : run.frames) {
        const QString file = folder.filePath(
            QStringLiteral("%1ms.png").arg(std::lround(frame.ms), 5, 10, QChar(u'0')));
        if (!frame.image.save(file))
            throw Failure("cannot write " + str(file));
    }
    std::printf("  saved %zu different screens in %s\n", run.frames.size(),
                qPrintable(folder.path()));
}

// Index of the first sample `holds` is true of, if any.
template <class Predicate> std::optional<std::size_t> firstSample(const Run& run, Predicate holds)
{
    for (std::size_t i = 0; i < run.samples.size(); ++i)
        if (holds(run.samples[i]))
            return i;
    return std::nullopt;
}

struct Startup
{
    double shownMs = 0;
    double paintedMs = 0;
};

// The runs of one text: a line for each, then the medians. Returns false
// when a run did not settle.
bool measureInput(const Options& options, const std::string& name, const QString& file,
                  int64_t emptyDark)
{
    std::vector<Startup> startups;
    std::string runList;
    bool allSettled = true;
    for (int i = 1; i <= options.runs; ++i) {
        const bool keepFrames = !options.frameFolder.isEmpty() && i == 1;
        const Run run = sampleStartup(options.program, file, keepFrames);
        const int64_t finalDark = run.settledDark();
        std::printf("startup/%s run %d: ", name.c_str(), i);
        if (!run.settled) {
            std::printf("FAILED, the screen had not settled after %.0f s (%lld dark pixels "
                        "at the end)\n",
                        kGiveUpMs / 1000, static_cast<long long>(finalDark));
            std::fflush(stdout);
            allSettled = false;
            continue;
        }
        if (finalDark - emptyDark < kMinTextPixels)
            throw Failure(
                "startup/" + name + ": the text never appeared: " + std::to_string(finalDark) +
                " dark pixels at the end, " + std::to_string(emptyDark) + " in the empty window");
        const auto shown =
            firstSample(run, [](const Sample& s) { return s.counts.nonWhite > kShownPixels; });
        const int64_t half = emptyDark + (finalDark - emptyDark) / 2;
        const auto painted =
            firstSample(run, [half](const Sample& s) { return s.counts.dark >= half; });
        if (!shown)
            throw Failure("startup/" + name + ": the window never had more than " +
                          std::to_string(kShownPixels) + " non-white pixels");
        // The last grab has at least `half` dark pixels, so `painted` is found.
        const Startup startup{run.samples.at(*shown).ms, run.samples.at(painted.value()).ms};
        startups.push_back(startup);
        std::printf("window shown %.0f ms, text painted %.0f ms (dark pixels %lld, %lld in the "
                    "empty window; %zu grabs, one every %.1f ms, each %.1f ms)\n",
                    startup.shownMs, startup.paintedMs, static_cast<long long>(finalDark),
                    static_cast<long long>(emptyDark), run.samples.size(), run.intervalMs(),
                    run.grabMsMedian());
        if (keepFrames) {
            saveFrame(options, run, *shown, QString::fromStdString("startup-" + name + "-shown"));
            saveFrame(options, run, *painted,
                      QString::fromStdString("startup-" + name + "-painted"));
            saveFrame(options, run, run.samples.size() - 1,
                      QString::fromStdString("startup-" + name + "-settled"));
            saveAllFrames(options, run, QString::fromStdString("startup-" + name));
        }
        std::fflush(stdout);
        char entry[64];
        std::snprintf(entry, sizeof entry, "%s%.0f/%.0f", runList.empty() ? "" : ", ",
                      startup.shownMs, startup.paintedMs);
        runList += entry;
    }
    if (startups.empty()) {
        std::printf("startup/%s: no run settled\n", name.c_str());
        return false;
    }
    std::vector<double> shown;
    std::vector<double> painted;
    for (const Startup& s : startups) {
        shown.push_back(s.shownMs);
        painted.push_back(s.paintedMs);
    }
    std::printf("startup/%s: window shown %.0f ms, text painted %.0f ms (median of %zu; runs "
                "shown/painted ms: %s)\n",
                name.c_str(), median(shown), median(painted), startups.size(), runList.c_str());
    std::fflush(stdout);
    return allSettled;
}

QString firstLine(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLocal8Bit(in.readLine()).trimmed();
}

// How busy the machine is before the runs: what else runs on two cores
// shows in the times.
void printMachineLoad()
{
    QElapsedTimer clock;
    clock.start();
    const double busy0 = MachineBusySeconds();
    QThread::msleep(1000);
    const double busy1 = MachineBusySeconds();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    const double busyCpus = (busy1 - busy0) / seconds;
    std::printf("machine load: %.2f of %d CPUs busy over the %.1f s before the runs; load "
                "average %s%s\n",
                busyCpus, QThread::idealThreadCount(), seconds,
                qPrintable(firstLine(QStringLiteral("/proc/loadavg")).section(u' ', 0, 2)),
                busyCpus > kBusyCpus ? " (busy: other work shares the CPUs, and the times)" : "");
    std::fflush(stdout);
}

int Main(const QStringList& arguments)
{
    const Options options = parseOptions(arguments);
    waitForEmptyScreen(); // before the big text is made, which takes a while
    QTemporaryDir folder;
    if (!folder.isValid())
        throw Failure("cannot make a temporary folder");
    const QString bigText = folder.filePath(QStringLiteral("text_20m.txt"));
    writeBigText(bigText, kBigTextChars);

    printMachineLoad();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::printf("screen %dx%d; %s\n", screen.width(), screen.height(), qPrintable(options.program));

    const Run empty = sampleStartup(options.program, QString(), !options.frameFolder.isEmpty());
    if (!empty.settled)
        throw Failure("the empty window had not settled after 60 s");
    const int64_t emptyDark = empty.settledDark();
    std::printf("empty window: %lld dark, %lld non-white pixels\n",
                static_cast<long long>(emptyDark),
                static_cast<long long>(empty.samples.back().counts.nonWhite));
    if (!options.frameFolder.isEmpty())
        saveFrame(options, empty, empty.samples.size() - 1, QStringLiteral("startup-empty"));
    std::fflush(stdout);

    bool allSettled = true;
    if (options.kjv.isEmpty())
        std::printf("startup/kjv: skipped, no King James Bible: give --kjv=PATH or set "
                    "QUORVEL_KJV\n");
    else
        allSettled = measureInput(options, "kjv", options.kjv, emptyDark) && allSettled;
    allSettled = measureInput(options, "text_20m", bigText, emptyDark) && allSettled;
    return allSettled ? 0 : 1;
}

} // namespace

} // namespace quorvel::bench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "startup_bench: no X display; run it under Xvfb:\n%s",
                     quorvel::bench::kUsage);
        return 2;
    }
    QGuiApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr,
                     "startup_bench: it grabs a real X screen, so it runs only on the xcb "
                     "platform, not on '%s'; unset QT_QPA_PLATFORM and run it under Xvfb:\n%s",
                     qPrintable(QGuiApplication::platformName()), quorvel::bench::kUsage);
        return 2;
    }
    try {
        return quorvel::bench::Main(QGuiApplication::arguments());
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "startup_bench: %s\n", e.what());
        return 1;
    }
}
