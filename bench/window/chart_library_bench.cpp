// Qt Charts against the growth chart's own QPainter drawing, on a made-up
// Zipf text of 10^6 words, both drawn into a 900×520 image:
//   qt_charts/<points>/build   from the analysis to a scene ready to draw: the
//                              point lists, the series, two QCharts (types
//                              with observed, expected and the band as a
//                              QAreaSeries; observed minus expected with its
//                              band) with value axes in a QGraphicsScene, laid
//                              out;
//   qt_charts/<points>/redraw  that scene rendered into the image, with or
//                              without antialiasing;
//   quorvel/build              GrowthColumns, what the widget makes again when
//                              its width changes;
//   quorvel/redraw             PaintGrowthChart, the forward curves.
// <points> is all_points (every token a point of every series) or columns (one
// or two points per pixel column: the per-column minimum and maximum the
// widget draws). The spread curve, which both need, is computed beforehand at
// one point per column and left out of every time.
//
// With --pictures=DIR, each redraw benchmark also saves what it drew there as
// a PNG, to check that both draw the same chart.
//
//   QT_QPA_PLATFORM=offscreen quorvel_chart_library_bench [--pictures=DIR] [benchmark options]
#include "bench/stage_clock.h"
#include "bench/window/bench_app_main.h"
#include "bench/window/chart_bench_support.h"
#include "chart/chart_painting.h"

#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QDir>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <span>
#include <string>

namespace quorvel::bench {

namespace {

constexpr uint64_t kTokens = 1'000'000;

QString gPictureFolder;

// Saves `image` as <name>.png in the folder of --pictures, if one was given.
void savePicture(const QImage& image, const QString& name)
{
    if (!gPictureFolder.isEmpty())
        image.save(QDir(gPictureFolder).filePath(name + QStringLiteral(".png")));
}

// The pixel columns of the plot at ratio 1, and the analysis with the chart's
// content for them; made once.
struct Prepared
{
    uint32_t columns = PlotColumns(kChartWidth, 1);
    std::unique_ptr<Analysis> analysis = AnalyseZipfText(kTokens);
    ChartContent content = MakeChartContent(*analysis, columns);
};

std::unique_ptr<Prepared>& keptPrepared()
{
    static std::unique_ptr<Prepared> kept;
    return kept;
}

const Prepared& prepared()
{
    if (!keptPrepared())
        keptPrepared() = std::make_unique<Prepared>();
    return *keptPrepared();
}

// The points of every series, upper pane then lower pane.
struct SeriesPoints
{
    QList<QPointF> observed, expected, bandTop, bandBottom;
    QList<QPointF> difference, differenceTop, differenceBottom;

    qsizetype total() const
    {
        return observed.size() + expected.size() + bandTop.size() + bandBottom.size() +
               difference.size() + differenceTop.size() + differenceBottom.size();
    }
};

// Every token a point of every series; the band from the spread curve read
// at every size.
SeriesPoints everyToken(const ChartContent& content)
{
    const uint32_t n = content.tokenTotal();
    const std::span<const TokenRecord> records = content.analysis->tokens().records();
    SeriesPoints p;
    for (QList<QPointF>* list : {&p.observed, &p.expected, &p.bandTop, &p.bandBottom, &p.difference,
                                 &p.differenceTop, &p.differenceBottom})
        list->reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        const double e = content.expected(i + 1);
        const double band = 2 * content.spread.at(i + 1);
        p.observed.emplaceBack(i, records[i].typesSoFar);
        p.expected.emplaceBack(i, e);
        p.bandTop.emplaceBack(i, e + band);
        p.bandBottom.emplaceBack(i, e - band);
        p.difference.emplaceBack(i, records[i].difference);
        p.differenceTop.emplaceBack(i, band);
        p.differenceBottom.emplaceBack(i, -band);
    }
    return p;
}

// The widget's decimation: the tokens cut into pixel columns, each giving
// its first and last observed count, the model at its last token, and its
// lowest and highest difference.
SeriesPoints perColumn(const ChartContent& content, uint32_t columns)
{
    const std::span<const TokenRecord> records = content.analysis->tokens().records();
    SeriesPoints p;
    for (const GrowthColumn& column : GrowthColumns(content.analysis->tokens(), columns)) {
        const uint32_t last = column.end - 1;
        const double e = content.expected(last + 1);
        const double band = 2 * content.spread.at(last + 1);
        const double middle = (column.first + last) / 2.0;
        p.observed.emplaceBack(column.first, records[column.first].typesSoFar);
        p.observed.emplaceBack(last, records[last].typesSoFar);
        p.expected.emplaceBack(last, e);
        p.bandTop.emplaceBack(last, e + band);
        p.bandBottom.emplaceBack(last, e - band);
        p.difference.emplaceBack(middle, column.differenceMinimum);
        p.difference.emplaceBack(middle, column.differenceMaximum);
        p.differenceTop.emplaceBack(last, band);
        p.differenceBottom.emplaceBack(last, -band);
    }
    return p;
}

// A line of `points` belonging to `chart`.
QLineSeries* lineOf(const QList<QPointF>& points, QChart* chart)
{
    auto* series = new QLineSeries(chart);
    series->replace(points);
    return series;
}

QLineSeries* curveOf(const QList<QPointF>& points, QChart* chart, const QColor& colour,
                     const QString& name)
{
    QLineSeries* series = lineOf(points, chart);
    series->setPen(QPen(colour, 1.5));
    series->setName(name);
    return series;
}

// Fills `chart` with one pane: the band, then the curves over it, on value
// axes.
void fillPane(QChart* chart, QAreaSeries* band, std::initializer_list<QLineSeries*> curves,
              AxisRange x, AxisRange y)
{
    chart->addSeries(band);
    for (QLineSeries* curve : curves)
        chart->addSeries(curve);
    auto* xAxis = new QValueAxis;
    xAxis->setRange(x.low, x.high);
    xAxis->setTickCount(7);
    auto* yAxis = new QValueAxis;
    yAxis->setRange(y.low, y.high);
    yAxis->setTickCount(6);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
}

QAreaSeries* bandOf(const QList<QPointF>& top, const QList<QPointF>& bottom, QChart* chart,
                    unsigned rgb)
{
    // The area series owns neither of its lines; the chart does.
    auto* band = new QAreaSeries(lineOf(top, chart), lineOf(bottom, chart));
    QColor fill = QColor::fromRgb(rgb);
    fill.setAlpha(48);
    band->setBrush(fill);
    band->setPen(Qt::NoPen);
    band->setName(QStringLiteral("\u00b12 SD"));
    return band;
}

// Both panes as QCharts in one scene, at the widget's split of the height,
// laid out.
std::unique_ptr<QGraphicsScene> buildScene(const SeriesPoints& p, const ChartContent& content)
{
    const AxisRange tokens{0, content.tokenTotal() - 1.0};
    const QColor forwards = QColor::fromRgb(chart_colours::kForwards);
    const QColor expected = QColor::fromRgb(chart_colours::kExpected);

    auto* upper = new QChart;
    fillPane(upper, bandOf(p.bandTop, p.bandBottom, upper, chart_colours::kForwards),
             {curveOf(p.expected, upper, expected, QStringLiteral("expected")),
              curveOf(p.observed, upper, forwards, QStringLiteral("observed"))},
             tokens, content.typeRange());

    auto* lower = new QChart;
    fillPane(lower, bandOf(p.differenceTop, p.differenceBottom, lower, chart_colours::kForwards),
             {curveOf(p.difference, lower, forwards, QStringLiteral("forwards"))}, tokens,
             content.differenceRange());

    auto scene = std::make_unique<QGraphicsScene>(0, 0, kChartWidth, kChartHeight);
    const double upperHeight = std::round(kChartHeight * 0.58);
    upper->setGeometry(0, 0, kChartWidth, upperHeight);
    lower->setGeometry(0, upperHeight, kChartWidth, kChartHeight - upperHeight);
    scene->addItem(upper);
    scene->addItem(lower);
    // Qt Charts lays its charts out on posted events.
    QApplication::processEvents();
    return scene;
}

SeriesPoints pointsOf(const Prepared& p, bool everyPoint)
{
    return everyPoint ? everyToken(p.content) : perColumn(p.content, p.columns);
}

void QtChartsBuild(benchmark::State& state, bool everyPoint)
{
    const Prepared& p = prepared();
    StageClock clock;
    // The share of the time spent making the point lists.
    std::chrono::duration<double, std::milli> pointsTime{0};
    qsizetype points = 0;
    for (auto _ : state) {
        std::unique_ptr<QGraphicsScene> scene;
        clock.measure(state, [&] {
            const auto start = std::chrono::steady_clock::now();
            const SeriesPoints series = pointsOf(p, everyPoint);
            pointsTime += std::chrono::steady_clock::now() - start;
            points = series.total();
            scene = buildScene(series, p.content);
        });
        // The scene is torn down here, outside the time.
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["points_ms"] = pointsTime.count() / std::max<double>(1, clock.runs());
    clock.reportOthers(state);
}

// The scene of each kind of points, built once for the redraw benchmarks and
// kept across their repetitions.
struct BuiltScene
{
    SeriesPoints series;
    std::unique_ptr<QGraphicsScene> scene;
};

std::map<bool, BuiltScene>& builtScenes()
{
    static std::map<bool, BuiltScene> kept;
    return kept;
}

const BuiltScene& sceneFor(bool everyPoint)
{
    BuiltScene& built = builtScenes()[everyPoint];
    if (!built.scene) {
        built.series = pointsOf(prepared(), everyPoint);
        built.scene = buildScene(built.series, prepared().content);
    }
    return built;
}

void QtChartsRedraw(benchmark::State& state, bool everyPoint)
{
    const BuiltScene& built = sceneFor(everyPoint);
    QGraphicsScene* scene = built.scene.get();
    const bool antialiased = state.range(0) != 0;
    QImage image(kChartWidth, kChartHeight, QImage::Format_ARGB32_Premultiplied);
    const QRectF area(0, 0, kChartWidth, kChartHeight);
    const auto draw = [&] {
        QPainter painter(&image);
        // A chart view clears its background first; the charts do not
        // cover all of it.
        painter.fillRect(area, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        scene->render(&painter, area, area);
    };
    draw(); // whatever the first drawing sets up is left out
    savePicture(image, QStringLiteral("qt_charts-%1-antialiased_%2")
                           .arg(everyPoint ? "all_points" : "columns")
                           .arg(antialiased ? 1 : 0));
    StageClock clock;
    for (auto _ : state)
        clock.measure(state, draw);
    state.counters["points"] = static_cast<double>(built.series.total());
    clock.reportOthers(state);
}

void OwnBuild(benchmark::State& state)
{
    const Prepared& p = prepared();
    StageClock clock;
    for (auto _ : state)
        clock.measure(state, [&] {
            const std::vector<GrowthColumn> columns =
                GrowthColumns(p.analysis->tokens(), p.columns);
            benchmark::DoNotOptimize(columns.data());
        });
    state.counters["columns"] = p.columns;
    clock.reportOthers(state);
}

void OwnRedraw(benchmark::State& state)
{
    const Prepared& p = prepared();
    QImage image(kChartWidth, kChartHeight, QImage::Format_ARGB32_Premultiplied);
    const QRectF area(0, 0, kChartWidth, kChartHeight);
    const auto draw = [&] {
        QPainter painter(&image);
        PaintGrowthChart(painter, area, p.content);
    };
    draw(); // whatever the first drawing sets up is left out
    savePicture(image, QStringLiteral("quorvel"));
    StageClock clock;
    for (auto _ : state)
        clock.measure(state, draw);
    state.counters["columns"] = p.columns;
    clock.reportOthers(state);
}

benchmark::internal::Benchmark* timed(benchmark::internal::Benchmark* benchmark)
{
    return WithRange(benchmark->UseManualTime()->Unit(benchmark::kMillisecond));
}

void registerBenchmarks(int argc, char** argv)
{
    gPictureFolder = QString::fromStdString(OptionValue(argc, argv, "--pictures="));
    timed(benchmark::RegisterBenchmark("quorvel/build", OwnBuild));
    timed(benchmark::RegisterBenchmark("quorvel/redraw", OwnRedraw));
    for (const bool everyPoint : {false, true}) {
        const std::string points = everyPoint ? "all_points" : "columns";
        timed(benchmark::RegisterBenchmark(("qt_charts/" + points + "/build").c_str(),
                                           QtChartsBuild, everyPoint));
        timed(benchmark::RegisterBenchmark(("qt_charts/" + points + "/redraw").c_str(),
                                           QtChartsRedraw, everyPoint)
                  ->ArgName("antialiased")
                  ->Arg(1)
                  ->Arg(0));
    }
}

} // namespace

} // namespace quorvel::bench

int main(int argc, char** argv)
{
    using namespace quorvel::bench;
    return RunWindowBenchmarks(argc, argv, registerBenchmarks, [] {
        builtScenes().clear();
        keptPrepared().reset();
    });
}
