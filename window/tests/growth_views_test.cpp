// The views that explain the colours, in the window: the growth chart
// follows the analysis and the text's view and jumps the text on a click;
// the status bar reads out the token at the caret or under the pointer; the
// colour key shows the current range.
#include "analysis/direction.h"
#include "analysis/worker_threads.h"
#include "chart/growth_chart.h"
#include "chart/growth_chart_window.h"
#include "statistics/statistics_window.h"
#include "view_model/growth_chart_data.h"
#include "view_model/input_formats.h"
#include "view_model/strip_rows.h"
#include "window/background_painter.h"
#include "window/colour_key.h"
#include "window/main_window.h"
#include "window/orientation_strip.h"
#include "window/tests/shown_window.h"
#include "window/text_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <new>

namespace quorvel {
namespace {

// Genesis, processed; the chart window open.
class GrowthViewsTest : public ShownWindowTest
{
protected:
    // Each test starts with the Genesis text from the data directory opened, processed and
    // settled. The chart window is made only when a test calls openChart.
    GrowthViewsTest()
    {
        window.openFile(QStringLiteral(QUORVEL_DATA_DIR "/genesis-kjv.txt"));
        driver.process();
        driver.settle();
    }

    // Runs pending events after the action, so the window exists before its chart is read. Records
    // a failure and returns null if there is no chart window.
    GrowthChart* openChart()
    {
        driver.trigger("growthAction");
        QApplication::processEvents();
        EXPECT_NE(driver.chartWindow(), nullptr);
        return driver.chartWindow() ? driver.chartWindow()->chart() : nullptr;
    }

    // Reads the model's analysis on every call, so after a new Process it refers to the new
    // analysis.
    const Analysis& analysis() const { return driver.model().analysis(); }
    uint32_t tokenCount() const { return static_cast<uint32_t>(analysis().tokens().size()); }
    // The first token the text's view shows, measured as the window measures.
    uint32_t firstTokenInView() const
    {
        // Converts the view's first visible position to the index of the token that holds it.
        return TokenAtPosition(analysis().tokens().records(), driver.visibleNow().first);
    }
    int caret() const { return driver.text().textCursor().position(); }
};

// Memory that runs out in an engine worker is told, and the text, the
// analysis shown and the program stay; the chart then draws its curves
// without the bands.
TEST_F(GrowthViewsTest, MemoryRunningOutInAWorkerIsToldAndTheTextKept)
{
    // A WorkerFaults that throws bad_alloc whatever size it is given. It is set only around the
    // calls meant to fail and reset to nullptr straight after, so later steps run normally.
    const WorkerFaults outOfMemory{[](std::size_t) { throw std::bad_alloc(); }, {}};
    const QString text = driver.text().toPlainText();
    // The records are copied before the failing run so that they can be compared with what is on
    // display afterwards.
    const std::vector<TokenRecord> before(analysis().tokens().records().begin(),
                                          analysis().tokens().records().end());
    // A lag different from the one analysed, so a Process that went through would have replaced
    // the analysis.
    driver.lagEdit().setText(QStringLiteral("7"));
    SetWorkerFaultsForTesting(&outOfMemory);
    driver.process();
    SetWorkerFaultsForTesting(nullptr);
    EXPECT_EQ(recorded.errors,
              QStringList(QStringLiteral("There is not enough memory for this command.")));
    EXPECT_EQ(driver.text().toPlainText(), text);
    ASSERT_EQ(analysis().tokens().size(), before.size());
    EXPECT_EQ(analysis().tokens().record(1000).metric, before[1000].metric) << "the last analysis";

    // A format change that runs out of memory puts the format list back on
    // the format of the analysis on display.
    recorded.errors.clear();
    SetWorkerFaultsForTesting(&outOfMemory);
    // Choosing Lines starts a new analysis under the fault. When it fails, the model stays on
    // StandardText and the list goes back to it.
    driver.formatList().setCurrentIndex(InputFormatIndex(InputFormat::Lines));
    SetWorkerFaultsForTesting(nullptr);
    EXPECT_EQ(recorded.errors,
              QStringList(QStringLiteral("There is not enough memory for this command.")));
    EXPECT_EQ(driver.model().analysedFormat(), InputFormat::StandardText);
    EXPECT_EQ(driver.formatList().currentIndex(), InputFormatIndex(InputFormat::StandardText));

    recorded.errors.clear();
    SetWorkerFaultsForTesting(&outOfMemory);
    // The chart is built under the fault. The bands fail, so spread has no points, but the columns
    // still reach the last token.
    GrowthChart* chart = openChart();
    QApplication::processEvents();
    SetWorkerFaultsForTesting(nullptr);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(recorded.errors,
              QStringList(QStringLiteral("There is not enough memory for the bands of two standard "
                                         "deviations; the chart shows the curves without them.")));
    EXPECT_EQ(chart->content().spread.points(), 0u);
    EXPECT_EQ(chart->content().columns.back().end, tokenCount()) << "the curves stay";
    // The next analysis gets its bands again.
    recorded.errors.clear();
    // With the fault removed, the next Process gives the chart its bands again and records no
    // error.
    driver.process();
    QApplication::processEvents();
    EXPECT_GT(chart->content().spread.points(), 0u);
    EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST_F(GrowthViewsTest, GrowthOpensOneChartWindowThatFollowsTheAnalysis)
{
    EXPECT_EQ(driver.chartWindow(), nullptr) << "made only when asked for";
    GrowthChart* chart = openChart();
    ASSERT_NE(chart, nullptr);
    GrowthChartWindow* chartWindow = driver.chartWindow();
    EXPECT_TRUE(chartWindow->isVisible());
    EXPECT_EQ(chartWindow->windowTitle(), QStringLiteral("Vocabulary growth"));
    EXPECT_EQ(driver.action("growthAction").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(chart->content().tokenTotal(), tokenCount());
    EXPECT_EQ(chart->content().columns.back().end, tokenCount());
    EXPECT_FALSE(chart->content().backwardShown);

    // Growth again: the same window, brought forward.
    openChart();
    EXPECT_EQ(driver.chartWindow(), chartWindow);

    // Backwards ticked: the backward curves join.
    driver.click(driver.backwardsBox());
    EXPECT_TRUE(chart->content().backwardShown);

    // A new text processed: the chart shows it.
    processText(QStringLiteral("one two three two one four five six one two"));
    EXPECT_EQ(chart->content().tokenTotal(), 10u);
    EXPECT_EQ(chart->content().columns.back().end, 10u);
    EXPECT_TRUE(chart->content().chartable());

    // A text of one token: an empty frame with its note, though the lag is
    // refused; no tokens at all after Open (the analysis is dropped) the same.
    processText(QStringLiteral("alone"));
    EXPECT_EQ(recorded.errors, QStringList(QStringLiteral(
                                   "Lag size should be smaller than the number of tokens (1).")));
    EXPECT_EQ(chart->content().tokenTotal(), 1u);
    EXPECT_FALSE(chart->content().chartable());
    // Open drops the analysis, so the chart holds zero tokens. Painting that empty chart at scale
    // 1 must still give an image.
    window.openFile(QStringLiteral(QUORVEL_DATA_DIR "/genesis-kjv.txt"));
    EXPECT_EQ(chart->content().tokenTotal(), 0u);
    const QImage picture = chart->picture(chart->size(), 1); // paints without a crash
    EXPECT_FALSE(picture.isNull());
}

TEST_F(GrowthViewsTest, StatisticsShowTheIndicesOfTheProcessedText)
{
    EXPECT_EQ(driver.action("statisticsAction").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    driver.trigger("statisticsAction");
    QApplication::processEvents();
    ASSERT_NE(driver.statisticsWindow(), nullptr);
    StatisticsWindow& statistics = *driver.statisticsWindow();
    EXPECT_TRUE(statistics.isVisible());
    EXPECT_EQ(statistics.windowTitle(), QStringLiteral("Statistics"));
    // Recomputes the indices from the current tokens and the window's parameters on each call, so
    // the expected values follow any change of either.
    const auto expected = [&] {
        return IndexValues(ComputeLexicalIndices(analysis().tokens(), statistics.parameters()));
    };
    EXPECT_EQ(IndexValues(statistics.indices()), expected());
    EXPECT_EQ(statistics.indices().N, tokenCount());
    EXPECT_TRUE(
        statistics.tableText().contains(QStringLiteral(QUORVEL_DATA_DIR "/genesis-kjv.txt\t")))
        << "the row names the open file";

    // A new text processed: its indices, with the parameters as set.
    statistics.windowBox->setValue(3);
    processText(QStringLiteral("one one two one one two one"));
    EXPECT_EQ(statistics.indices().N, 7u);
    EXPECT_EQ(IndexValues(statistics.indices()), expected());

    // Statistics again: the same window, brought forward.
    driver.trigger("statisticsAction");
    EXPECT_EQ(driver.statisticsWindow(), &statistics);
}

TEST_F(GrowthViewsTest, ACancelledProcessLeavesTheChartOfTheLastAnalysis)
{
    GrowthChart* chart = openChart();
    const std::vector<GrowthColumn> before = chart->content().columns;
    ASSERT_EQ(before.back().end, tokenCount());
    // A Process long enough for its progress dialog, cancelled there.
    setText(endlessText());
    driver.lagEdit().setText(QString::number(kEndlessLag));
    ProgressWatcher watcher(ProgressWatcher::AtOnce);
    driver.process();
    ASSERT_TRUE(watcher.pressed) << "the dialog appeared";
    // Once pending events have run, the chart must still show the last finished analysis, checked
    // by column count, the last column's end and one column's minimum.
    QApplication::processEvents();
    ASSERT_EQ(chart->content().columns.size(), before.size());
    EXPECT_EQ(chart->content().columns.back().end, before.back().end);
    EXPECT_EQ(chart->content().columns[10].differenceMinimum, before[10].differenceMinimum);
}

TEST_F(GrowthViewsTest, AClickOnTheChartJumpsTheTextAsTheStripDoes)
{
    GrowthChart* chart = openChart();
    QSignalSpy clicks(chart, &GrowthChart::tokenClicked);
    // Clicks the middle token, the last, the one a fifth of the way in and the first.
    for (const uint32_t target : {tokenCount() / 2, tokenCount() - 1, tokenCount() / 5, 0u}) {
        SCOPED_TRACE(target);
        QTest::mouseClick(chart, Qt::LeftButton, {}, chart->pointOfToken(target));
        // Each click must emit tokenClicked exactly once. takeFirst empties the spy, so the next
        // click is counted from zero.
        ASSERT_EQ(clicks.size(), 1);
        // Later checks use the token the signal reports, not the target clicked.
        const auto token = clicks.takeFirst().at(0).value<uint32_t>();
        driver.settle();
        // The caret at the token, the token in view and coloured, the
        // markers and the chart's span on the view.
        const TokenRecord& r = analysis().tokens().record(token);
        EXPECT_EQ(caret(), static_cast<int>(r.position));
        // DirectionOf(true, false) is forwards only, the range the text is coloured against.
        const ValueRange range = MetricRange(analysis().ranges(), DirectionOf(true, false));
        EXPECT_EQ(backgroundAt(driver.text().document(), static_cast<int>(r.position)),
                  toQColor(MetricColour(r.metric, range.minimum, range.maximum)));
        const int64_t length = driver.text().textLength();
        // The first marker must sit on the row of the position charFromPos gives for a point at
        // the view's top edge.
        EXPECT_EQ(
            driver.model().firstMarker(),
            MarkerRow(driver.strip().height(), driver.text().charFromPos(QPoint(1, -2)), length));
        // viewSpan is set and covers the token that was clicked.
        ASSERT_TRUE(chart->content().viewSpan);
        EXPECT_LE(chart->content().viewSpan->first, token);
        EXPECT_GE(chart->content().viewSpan->second, token);
    }
}

// The colour-scale list recolours the text, the strip, the key, the chart
// and the readout's words; the analysis stays as it was.
TEST_F(GrowthViewsTest, AColourScaleChoiceRecoloursEveryView)
{
    GrowthChart* chart = openChart();
    const ValueRange range = MetricRange(analysis().ranges(), Direction::Forwards);
    const TokenRecord& token = analysis().tokens().record(100);
    const int at = static_cast<int>(token.position);
    // The caret goes to token 100 without scrolling, so the readout reports that token and the
    // view stays at the top.
    driver.text().selectWithoutScrolling(at, at);
    // Token 5's metric, kept to show that a change of scale never touches the analysis.
    const auto lagMetric = analysis().tokens().record(5).metric;
    // The list indices paired with their scales and readout words. The loop ends on index 0.
    const struct
    {
        int index;
        ColourScale scale;
        QString faster, slower;
    } choices[] = {
        {1, ColourScale::BlueOrange, "blue: faster", "orange: slower"},
        {2, ColourScale::Greys, "light grey: faster", "dark grey: slower"},
        {0, ColourScale::GreenRed, "green: faster", "red: slower"},
    };
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.index);
        driver.colourScaleList().setCurrentIndex(choice.index);
        driver.settle();
        EXPECT_EQ(driver.model().colourScale(), choice.scale);
        EXPECT_EQ(backgroundAt(driver.text().document(), at),
                  toQColor(ScaleColour(choice.scale, token.metric, range.minimum, range.maximum)));
        // Rebuilds the strip rows with the chosen scale, to compare with the model's rows and the
        // strip's painted pixel.
        const std::vector<StripRow> rows =
            BuildStripRows(analysis().tokens().records(), Direction::Forwards,
                           driver.strip().height(), driver.text().textLength(), choice.scale);
        ASSERT_EQ(driver.model().stripRows().size(), rows.size());
        const int row =
            static_cast<int>(rows.size()) / 2; // no marker there: the view is at the top
        EXPECT_EQ(driver.model().stripRows()[static_cast<std::size_t>(row)].colour,
                  rows[static_cast<std::size_t>(row)].colour);
        EXPECT_EQ(driver.strip().pixel(2, row),
                  toQColor(rows[static_cast<std::size_t>(row)].colour));
        EXPECT_EQ(driver.colourKey().scale(), choice.scale);
        EXPECT_EQ(chart->content().scale, choice.scale);
        // The readout ends with the scale's word for faster when the metric is above 0, and for
        // slower otherwise.
        EXPECT_TRUE(driver.readout().text().endsWith(
            (token.metric > 0 ? choice.faster : choice.slower) + " growth than expected"))
            << driver.readout().text().toStdString();
        EXPECT_EQ(analysis().tokens().record(5).metric, lagMetric);
    }
}

TEST_F(GrowthViewsTest, TheShadedSpanFollowsTheView)
{
    GrowthChart* chart = openChart();
    ASSERT_TRUE(chart->content().viewSpan);
    EXPECT_EQ(chart->content().viewSpan->first, firstTokenInView());
    uint32_t last = chart->content().viewSpan->first;
    // Each PageDown must move the span's first token past the last one seen and keep it equal to
    // the first token in view.
    for (int page = 0; page < 3; ++page) {
        QTest::keyClick(&driver.text(), Qt::Key_PageDown);
        QApplication::processEvents();
        EXPECT_EQ(chart->content().viewSpan->first, firstTokenInView()) << page;
        EXPECT_GT(chart->content().viewSpan->first, last) << page;
        last = chart->content().viewSpan->first;
    }
    // Ctrl+End brings the last token into view, so the span ends on it.
    QTest::keyClick(&driver.text(), Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(chart->content().viewSpan->second, tokenCount() - 1);
    // Resizing the window changes what is in view, and the span must follow.
    window.resize(700, 300);
    QApplication::processEvents();
    EXPECT_EQ(chart->content().viewSpan->first, firstTokenInView());
}

TEST_F(GrowthViewsTest, TheStatusBarReadsOutTheTokenAtTheCaretOrUnderThePointer)
{
    // True when the readout begins "Token N" followed by the token's own string in curly quotes.
    const auto readsOut = [&](uint32_t token) {
        const std::u16string_view s = analysis().tokens().string(token);
        return driver.readout().text().startsWith(
            QStringLiteral("Token %1 \u201c%2\u201d")
                .arg(token)
                .arg(QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()))));
    };
    const TokenRecord& hundredth = analysis().tokens().record(100);
    // The caret goes one unit past the start of token 100.
    driver.text().selectWithoutScrolling(static_cast<int>(hundredth.position) + 1,
                                         static_cast<int>(hundredth.position) + 1);
    EXPECT_TRUE(readsOut(100)) << driver.readout().text().toStdString();
    EXPECT_TRUE(driver.readout().text().contains(QStringLiteral("types %1 forwards, %2 backwards")
                                                     .arg(hundredth.typesSoFar)
                                                     .arg(hundredth.typesFromEnd)));
    // The tooltip names each figure in full.
    EXPECT_TRUE(driver.readout().toolTip().contains(
        QStringLiteral("Types among the first 101 tokens: %1").arg(hundredth.typesSoFar)))
        << driver.readout().toolTip().toStdString();
    EXPECT_TRUE(
        driver.readout().toolTip().contains(QStringLiteral("Types among the last %1 tokens: %2")
                                                .arg(tokenCount() - 100)
                                                .arg(hundredth.typesFromEnd)));
    EXPECT_TRUE(driver.readout().text().endsWith(
        hundredth.metric > 0 ? QStringLiteral("faster growth than expected")
                             : QStringLiteral("slower growth than expected")));

    // The pointer over the text: the token under it, until it leaves.
    const QRect cursor = driver.text().cursorRect([&] {
        QTextCursor c(driver.text().document());
        c.setPosition(static_cast<int>(analysis().tokens().record(3).position) + 1);
        return c;
    }());
    QTest::mouseMove(driver.text().viewport(), cursor.center());
    EXPECT_TRUE(readsOut(3)) << driver.readout().text().toStdString();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(driver.text().viewport(), &leave);
    EXPECT_TRUE(readsOut(100));

    // Before Process, and after Open, nothing.
    window.openFile(QStringLiteral(QUORVEL_DATA_DIR "/genesis-kjv.txt"));
    EXPECT_TRUE(driver.readout().text().isEmpty());
}

TEST_F(GrowthViewsTest, TheColourKeyShowsTheCurrentRange)
{
    // The range that applies to the Forwards and Backwards boxes as they are now ticked.
    const auto currentRange = [&] {
        return MetricRange(analysis().ranges(), DirectionOf(driver.forwardsBox().isChecked(),
                                                            driver.backwardsBox().isChecked()));
    };
    // True only when the key has a range and its minimum and maximum equal the given ones.
    const auto shows = [&](const ValueRange& range) {
        return driver.colourKey().range() && driver.colourKey().range()->minimum == range.minimum &&
               driver.colourKey().range()->maximum == range.maximum;
    };
    EXPECT_TRUE(shows(currentRange()));
    const ValueRange atLag2 = currentRange();
    // After lag 50 the maximum must differ from the one at the starting lag, and the key must
    // follow it.
    driver.typeLag(QStringLiteral("50"), true);
    EXPECT_TRUE(shows(currentRange()));
    EXPECT_NE(currentRange().maximum, atLag2.maximum);
    // Backwards on, then Forwards off, leaves backwards alone.
    driver.click(driver.backwardsBox());
    driver.click(driver.forwardsBox());
    EXPECT_TRUE(shows(MetricRange(analysis().ranges(), Direction::Backwards)));
    // The labels are the backward minimum, 0 and the backward maximum, each written to four
    // significant digits.
    EXPECT_EQ(
        driver.colourKey().labels(),
        QStringList({QString::number(analysis().ranges().minBackwards, 'g', 4), QStringLiteral("0"),
                     QString::number(analysis().ranges().maxBackwards, 'g', 4)}));
    // Open drops the analysis, and the key then has no range.
    window.openFile(QStringLiteral(QUORVEL_DATA_DIR "/genesis-kjv.txt"));
    EXPECT_FALSE(driver.colourKey().range());
}

} // namespace
} // namespace quorvel
