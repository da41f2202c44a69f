// Times QPlainTextEdit and QTextEdit as the program's text view: loading a
// text, colouring every token's background, colouring one screen of tokens,
// jumping to the middle, and reading the text back; and prints what the view
// does with paragraph breaks and with the undo stack during colouring.
//
//   QT_QPA_PLATFORM=offscreen text_view_bench [--sizes=N,N,...] [--repeats=N]
//                                             [--whole-limit=N] [--checks-only]
//
// Sizes are in characters (default 100000,1000000,5000000), each measured
// --repeats times (default 3) per view and colouring method; the summary gives
// the best and the median. With --whole-limit the whole-text pass colours only
// the tokens that start in the first N characters of longer texts (the default
// is no limit). Without QT_QPA_PLATFORM the program runs offscreen.
#include "bench/textview/checks.h"
#include "bench/textview/measurements.h"
#include "bench/textview/sample_text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <sys/resource.h>
#include <tuple>
#include <unistd.h>
#include <vector>

using namespace quorvel::bench::textview;

namespace {

struct Options
{
    std::vector<int> sizes{100'000, 1'000'000, 5'000'000};
    int repeats = 3;
    int wholeLimit = std::numeric_limits<int>::max();
    bool checksOnly = false;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith("--sizes=")) {
            options.sizes.clear();
            for (const QString& size : arg.mid(8).split(u','))
                options.sizes.push_back(size.toInt());
        } else if (arg.startsWith("--repeats=")) {
            options.repeats = arg.mid(10).toInt();
        } else if (arg.startsWith("--whole-limit=")) {
            options.wholeLimit = arg.mid(14).toInt();
        } else if (arg == "--checks-only") {
            options.checksOnly = true;
        } else {
            std::fprintf(stderr, "text_view_bench: unknown option %s\n", argv[i]);
            return false;
        }
    }
    const bool sizesValid =
        std::all_of(options.sizes.begin(), options.sizes.end(), [](int size) { return size > 0; });
    return sizesValid && options.repeats > 0 && options.wholeLimit > 0;
}

// The first line of a file that starts with `prefix`, after its first ':' if
// it has a prefix. (Files under /proc have no size, so no QFile here.)
QString FirstLine(const char* path, const std::string& prefix = {})
{
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        if (line.starts_with(prefix))
            return QString::fromStdString(prefix.empty() ? line : line.substr(line.find(':') + 1))
                .trimmed();
    return "?";
}

// CPU seconds the whole machine has been busy so far, summed over its CPUs,
// with the time the hypervisor took from it: the first line of /proc/stat.
double MachineBusySeconds()
{
    std::ifstream stat("/proc/stat");
    std::string cpu;
    double user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
    if (!(stat >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal))
        return 0;
    return (user + nice + system + irq + softirq + steal) /
           static_cast<double>(sysconf(_SC_CLK_TCK));
}

double OwnCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// How many CPUs' worth of time everything else on the machine took while a
// run lasted: another build running shows here at once (the load average
// follows only slowly).
class OthersLoad
{
public:
    OthersLoad() { timer_.start(); }
    double cpus() const
    {
        const double others = MachineBusySeconds() - machine_ - (OwnCpuSeconds() - own_);
        return std::max(0.0, others / (static_cast<double>(timer_.nsecsElapsed()) / 1e9));
    }

private:
    double machine_ = MachineBusySeconds();
    double own_ = OwnCpuSeconds();
    QElapsedTimer timer_;
};

// The 1, 5 and 15 minute load averages: another build on the machine shows here.
QString LoadAverage()
{
    return FirstLine("/proc/loadavg").section(u' ', 0, 2);
}

void PrintMachine()
{
    std::printf("CPU: %s, %d logical CPUs; Qt %s (%s); load average %s\n",
                qPrintable(FirstLine("/proc/cpuinfo", "model name")), QThread::idealThreadCount(),
                qVersion(), qPrintable(QGuiApplication::platformName()), qPrintable(LoadAverage()));
}

// The measurements shown in the summary, in its order.
struct Measure
{
    const char* name;
    double RunTimes::*field;
    bool cursorOnly; // not about colouring: shown once, from the cursor method's runs
};

const Measure kMeasures[] = {
    {"1 load: setPlainText", &RunTimes::setText, true},
    {"1 load: until the top corners are right", &RunTimes::loadReady, true},
    {"1 load: until background layout is done", &RunTimes::layoutFinished, true},
    {"4 jump to the middle, just after loading", &RunTimes::jumpEarly, true},
    {"4 jump to the middle, layout done", &RunTimes::jump, true},
    {"5 toPlainText", &RunTimes::toPlainText, true},
    {"5 CR LF text string", &RunTimes::crlf, true},
    {"3 visible pass", &RunTimes::visiblePass, false},
    {"3 visible pass + repaint", &RunTimes::visiblePassPainted, false},
    {"2 whole pass", &RunTimes::wholePass, false},
    {"2 whole pass + repaint", &RunTimes::wholePassPainted, false},
    {"2 then the rest of the layout, forced", &RunTimes::wholeLayoutRest, false},
};

void PrintRun(int size, ViewKind kind, Method method, int repeat, const RunTimes& r,
              double othersCpus)
{
    const auto yes = [](bool b) { return b ? "yes" : "NO"; };
    std::printf("%8d %-14s %-14s #%d  load %.1f/%.1f/%.1f (top-left first seen at %d)  "
                "jump early %.1f (middle shown: %s, scroll max %d -> %d)  jump %.1f (middle "
                "shown: %s)  toPlainText %.1f  crlf %.1f (text back unchanged: %s)  visible "
                "%.2f/%.2f (%d tokens, %d/%d painted right)  whole %.1f/%.1f + %.1f (%d tokens, "
                "document: %s, %d/%d painted right)  others %.2f CPUs, loadavg %s\n",
                size, NameOf(kind), NameOf(method), repeat, r.setText, r.loadReady,
                r.layoutFinished, r.firstTopLeft, r.jumpEarly, yes(r.jumpEarlyReachedMiddle),
                r.scrollMaxEarly, r.scrollMaxFinal, r.jump, yes(r.jumpReachedMiddle), r.toPlainText,
                r.crlf, yes(r.textBackUnchanged), r.visiblePass, r.visiblePassPainted,
                r.visibleTokens, r.visibleScreen.matching, r.visibleScreen.looked, r.wholePass,
                r.wholePassPainted, r.wholeLayoutRest, r.wholeTokens,
                method == Method::Cursor ? yes(r.wholeDocumentColours) : "-",
                r.wholeScreen.matching, r.wholeScreen.looked, othersCpus,
                qPrintable(LoadAverage()));
    std::fflush(stdout);
}

// 4, by the scroll bar: where half its range lands, early and once settled.
void PrintHalfRangeJump(ViewKind kind, const QString& text)
{
    const auto [early, late] = ProbeHalfRangeJump(kind, text);
    const auto percent = [&text](int position) { return 100.0 * position / text.size(); };
    std::printf("  %-14s scroll bar to half its range: right after loading (maximum %d) the "
                "top-left is at %d, %.1f %% into the text, painted in %.1f ms; once settled "
                "(maximum %d) at %d, %.1f %%, in %.1f ms\n",
                NameOf(kind), early.scrollMax, early.topLeft, percent(early.topLeft), early.ms,
                late.scrollMax, late.topLeft, percent(late.topLeft), late.ms);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

using Key = std::tuple<int, ViewKind, Method>;

void PrintSummary(const Options& options, const std::map<Key, std::vector<RunTimes>>& runs)
{
    std::printf("\nSummary: best / median of %d repeats, milliseconds\n", options.repeats);
    for (const Measure& measure : kMeasures)
        for (Method method : {Method::Cursor, Method::LayoutFormats}) {
            if (measure.cursorOnly && method != Method::Cursor)
                continue;
            std::printf("%-44s %-14s", measure.name, measure.cursorOnly ? "" : NameOf(method));
            for (ViewKind kind : {ViewKind::PlainTextEdit, ViewKind::TextEdit})
                for (int size : options.sizes) {
                    std::vector<double> values;
                    for (const RunTimes& r : runs.at({size, kind, method}))
                        values.push_back(r.*measure.field);
                    std::printf(" | %9.2f %9.2f", *std::min_element(values.begin(), values.end()),
                                Median(values));
                }
            std::printf("\n");
        }
    std::printf("(columns: ");
    for (ViewKind kind : {ViewKind::PlainTextEdit, ViewKind::TextEdit})
        for (int size : options.sizes)
            std::printf("%s %d; ", NameOf(kind), size);
    std::printf(")\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;
    PrintMachine();

    std::printf("\nChecks on a 3,000-character text:\n");
    bool checksPassed = true;
    for (ViewKind kind : {ViewKind::PlainTextEdit, ViewKind::TextEdit})
        checksPassed = RunChecks(kind) && checksPassed;
    if (options.checksOnly)
        return checksPassed ? 0 : 1;

    std::printf("\nRuns (ms): load setPlainText/top corners right/background layout done; "
                "jumps; visible pass/+repaint; whole pass/+repaint + rest of layout\n");
    std::map<Key, std::vector<RunTimes>> runs;
    for (int size : options.sizes) {
        const SampleText sample = MakeSampleText(size);
        const int wholeChars = std::min(size, options.wholeLimit);
        std::printf("text of %d characters, %zu tokens, %lld paragraphs; whole pass over the "
                    "first %d characters\n",
                    size, sample.tokens.size(),
                    static_cast<long long>(sample.text.count(u'\n') + 1), wholeChars);
        std::map<ViewKind, Corners> top;
        for (ViewKind kind : {ViewKind::PlainTextEdit, ViewKind::TextEdit}) {
            top[kind] = TopCorners(kind, sample);
            PrintHalfRangeJump(kind, sample.text);
        }
        for (int repeat = 1; repeat <= options.repeats; ++repeat)
            for (ViewKind kind : {ViewKind::PlainTextEdit, ViewKind::TextEdit})
                for (Method method : {Method::Cursor, Method::LayoutFormats}) {
                    const OthersLoad others;
                    const RunTimes r = MeasureRun(kind, method, sample, top[kind], wholeChars);
                    PrintRun(size, kind, method, repeat, r, others.cpus());
                    runs[{size, kind, method}].push_back(r);
                }
    }
    PrintSummary(options, runs);
    return checksPassed ? 0 : 1;
}
