// The wiring of the real window: what the text view reports for each way of
// scrolling or clicking, and the Qt events and timers that reach the model.
// What the model then does is tested in view_model/tests.
#include "view_model/strip_rows.h"
#include "window/background_painter.h"
#include "window/main_window.h"
#include "window/orientation_strip.h"
#include "window/tests/shown_window.h"
#include "window/text_view.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace quorvel {
namespace {

void turnWheel(QWidget* target)
{
    const QPointF at = QRectF(target->rect()).center();
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

QRect handleRect(QScrollBar* bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                        bar);
}

// A point on the track below the handle: a click there pages down.
QPoint trackBelowHandle(QScrollBar* bar)
{
    const QRect handle = handleRect(bar);
    return QPoint(bar->width() / 2, (handle.bottom() + bar->height()) / 2);
}

// What the view reports for each way of scrolling or clicking: only the
// user's steps on the bar and their end, wheel turns and left clicks.
TEST(TextViewEventsTest, ReportsTheBarTheWheelAndLeftClicks)
{
    struct Case
    {
        const char* name;
        std::function<void(TextView&)> act;
        int steps;
        int releases;
        int wheels;
        int clicks;
    };
    using V = TextView;
    const Case cases[] = {
        {"WheelOverTheText", [](V& v) { turnWheel(v.viewport()); }, 0, 0, 1, 0},
        {"WheelOverTheBar", [](V& v) { turnWheel(v.verticalScrollBar()); }, 0, 0, 1, 0},
        {"PageDownKey", [](V& v) { QTest::keyClick(&v, Qt::Key_PageDown); }, 0, 0, 0, 0},
        {"ProgramScroll", [](V& v) { v.verticalScrollBar()->setValue(40); }, 0, 0, 0, 0},
        {"ClickOnTheTrack",
         [](V& v) {
             QScrollBar* bar = v.verticalScrollBar();
             const QPoint at = trackBelowHandle(bar);
             QTest::mousePress(bar, Qt::LeftButton, {}, at);
             QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
         },
         1, 1, 0, 0},
        {"DragTheHandle",
         [](V& v) {
             QScrollBar* bar = v.verticalScrollBar();
             const QPoint from = handleRect(bar).center();
             QTest::mousePress(bar, Qt::LeftButton, {}, from);
             QTest::mouseMove(bar, from + QPoint(0, 30));
             QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(0, 30));
         },
         1, 1, 0, 0},
        {"LeftClickInTheText",
         [](V& v) { QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, QPoint(20, 20)); }, 0, 0, 0,
         1},
        {"RightClickInTheText",
         [](V& v) { QTest::mouseClick(v.viewport(), Qt::RightButton, {}, QPoint(20, 20)); }, 0, 0,
         0, 0},
    };
    for (const Case& c : cases) {
        TextView view;
        view.resize(300, 200);
        view.setPlainText(longText());
        view.show();
        QApplication::processEvents();
        QSignalSpy steps(&view, &TextView::scrollBarStepped);
        QSignalSpy releases(&view, &TextView::scrollBarReleased);
        QSignalSpy wheels(&view, &TextView::mouseWheel);
        QSignalSpy clicks(&view, &TextView::clicked);
        c.act(view);
        EXPECT_EQ(steps.count(), c.steps) << c.name;
        EXPECT_EQ(releases.count(), c.releases) << c.name;
        EXPECT_EQ(wheels.count(), c.wheels) << c.name;
        EXPECT_EQ(clicks.count(), c.clicks) << c.name;
    }
}

TEST(ShowStateTest, TakenFromQtsWindowStates)
{
    using S = Qt::WindowState;
    struct Case
    {
        Qt::WindowStates states;
        ShowState shown;
    };
    const Case cases[] = {
        {S::WindowNoState, ShowState::Normal},
        {S::WindowActive, ShowState::Normal},
        {S::WindowMaximized, ShowState::Maximised},
        {S::WindowMaximized | S::WindowActive, ShowState::Maximised},
        {S::WindowFullScreen, ShowState::Maximised},
        {S::WindowMinimized, ShowState::Minimised},
        {S::WindowMinimized | S::WindowMaximized, ShowState::Minimised},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainWindow::ShowStateOf(c.states), c.shown) << c.states.toInt();
}

class WindowEventsTest : public ShownWindowTest
{
protected:
    void processLongText() { processText(longText()); }

    QScrollBar* bar() const { return driver.text().verticalScrollBar(); }

    // The range the window would measure now, without storing it.
    VisibleRange visibleNow() const
    {
        const QRect area = driver.text().viewport()->rect();
        return {driver.text().charFromPos(QPoint(area.left() + 1, area.top() - 2)),
                driver.text().charFromPos(QPoint(area.right(), area.bottom() - 1))};
    }

    // The token under the middle of the view.
    std::size_t tokenInMidView() const
    {
        const int position = driver.text().charFromPos(driver.text().viewport()->rect().center());
        const auto tokens = driver.model().analysis().tokens().records();
        const auto it = std::partition_point(tokens.begin(), tokens.end(), [&](const auto& r) {
            return static_cast<int>(r.position + r.length) <= position;
        });
        return static_cast<std::size_t>(it - tokens.begin());
    }

    QColor expectedColour(std::size_t i) const
    {
        const Analysis& analysis = driver.model().analysis();
        const ValueRange range = MetricRange(analysis.ranges(), Direction::Forwards);
        return toQColor(MetricColour(MetricValue(analysis.tokens().record(i), Direction::Forwards),
                                     range.minimum, range.maximum));
    }

    QColor paintedColour(std::size_t i) const
    {
        const TokenRecord& r = driver.model().analysis().tokens().record(i);
        // A span may begin with a paragraph break, which has no background;
        // its last character is always painted.
        return backgroundAt(driver.text().document(), static_cast<int>(r.position + r.length) - 1);
    }

    // The few tokens around the middle of the view carry their colours; at
    // least one of them is not white, so the check cannot pass unpainted.
    bool midViewColoured() const
    {
        const std::size_t mid = tokenInMidView();
        const std::size_t end = std::min(mid + 8, driver.model().analysis().tokens().size());
        bool someNotWhite = false;
        for (std::size_t i = mid; i < end; ++i) {
            if (paintedColour(i) != expectedColour(i))
                return false;
            someNotWhite = someNotWhite || expectedColour(i) != QColor(Qt::white);
        }
        return someNotWhite;
    }

    bool midViewUncoloured() const
    {
        const std::size_t mid = tokenInMidView();
        const std::size_t end = std::min(mid + 8, driver.model().analysis().tokens().size());
        for (std::size_t i = mid; i < end; ++i)
            if (paintedColour(i) != QColor(Qt::white))
                return false;
        return true;
    }

    int32_t markerRowOf(int32_t position) const
    {
        return MarkerRow(driver.strip().height(), position, driver.text().textLength());
    }

    // The text grows at its end, as typing or a paste there makes it: the
    // strip's rows, built for the shorter text, now differ from the rows a
    // rebuild makes.
    void growTheText()
    {
        QTextCursor end(driver.text().document());
        end.movePosition(QTextCursor::End);
        end.insertText(longText());
        QApplication::processEvents();
    }

    // The rows a rebuild makes now.
    std::vector<StripRow> rebuiltRows() const
    {
        return BuildStripRows(driver.analysis().tokens().records(), Direction::Forwards,
                              driver.strip().height(), driver.text().textLength(),
                              driver.model().colourScale());
    }

    bool timersIdle() const { return driver.sizeMoveTimersIdle(); }
};

// The rows' fields, which the tests compare.
std::vector<std::tuple<Colour, double, int32_t>> fieldsOf(const std::vector<StripRow>& rows)
{
    std::vector<std::tuple<Colour, double, int32_t>> fields;
    for (const StripRow& row : rows)
        fields.emplace_back(row.colour, row.mean, row.position);
    return fields;
}

TEST_F(WindowEventsTest, WheelTurnThenClickColoursOnce)
{
    processLongText();
    bar()->setValue(bar()->maximum() / 2); // scrolling by program is not followed at once
    const VisibleRange beforeTurn = visibleNow();
    ASSERT_NE(driver.model().visibleRange(), beforeTurn);

    turnWheel(driver.text().viewport());
    EXPECT_TRUE(driver.model().wheelTurned());
    EXPECT_EQ(driver.model().visibleRange(), beforeTurn) << "measured before the view scrolled";
    EXPECT_NE(visibleNow(), beforeTurn) << "the view did scroll";
    EXPECT_EQ(driver.model().firstMarker(), markerRowOf(beforeTurn.first));
    EXPECT_TRUE(driver.isBlack(driver.model().firstMarker()));
    EXPECT_TRUE(midViewUncoloured()) << "a wheel turn colours nothing";

    QTest::mouseClick(driver.text().viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_FALSE(driver.model().wheelTurned());
    EXPECT_TRUE(midViewColoured());
    EXPECT_EQ(driver.model().visibleRange(), visibleNow());

    clearBackgrounds(driver.text().document());
    QTest::mouseClick(driver.text().viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_TRUE(midViewUncoloured()) << "a second click colours nothing";
}

TEST_F(WindowEventsTest, TrackClickMovesTheMarkersAndTheReleaseColours)
{
    processLongText();
    const VisibleRange atTop = visibleNow();
    const QPoint track = trackBelowHandle(bar());
    QTest::mousePress(bar(), Qt::LeftButton, {}, track);
    EXPECT_EQ(driver.model().visibleRange(), atTop) << "measured before the page was turned";
    EXPECT_EQ(driver.model().secondMarker(), markerRowOf(atTop.last));
    EXPECT_GT(bar()->value(), 0);
    EXPECT_TRUE(midViewUncoloured());

    QTest::mouseRelease(bar(), Qt::LeftButton, {}, track);
    const VisibleRange paged = visibleNow();
    EXPECT_GT(paged.first, atTop.first);
    EXPECT_EQ(driver.model().visibleRange(), paged);
    EXPECT_TRUE(midViewColoured()) << "the page now in view is coloured";
    EXPECT_EQ(driver.model().secondMarker(), markerRowOf(paged.last));
    EXPECT_TRUE(driver.isBlack(driver.model().secondMarker()));
}

// The end of a move or resize, reached through the window's own events and
// the quiet moment after them. The text has grown since Process: a rebuild
// spreads the rows over the longer text, where a redraw keeps them.
TEST_F(WindowEventsTest, EndOfAMoveOrResizeThroughTheQuietTimer)
{
    struct Case
    {
        const char* name;
        std::function<void(QWidget&)> act;
        bool rebuilds;
    };
    const Case cases[] = {
        {"MoveOnly", [](QWidget& w) { w.move(w.pos() + QPoint(40, 25)); }, false},
        {"HeightChange", [](QWidget& w) { w.resize(w.width(), w.height() + 50); }, true},
    };
    processLongText();
    for (const Case& c : cases) {
        driver.moveWindow(); // the last end of a move records the height
        ASSERT_FALSE(driver.model().resized()) << c.name;
        growTheText();
        const std::vector<StripRow> before = driver.model().stripRows();
        ASSERT_NE(fieldsOf(before), fieldsOf(rebuiltRows())) << c.name;

        c.act(window);
        QApplication::processEvents();
        ASSERT_TRUE(driver.timer("sizeMoveEnded").isActive()) << c.name;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !driver.timer("sizeMoveEnded").isActive(); }, 2000))
            << c.name;

        ASSERT_EQ(driver.model().stripRows().size(),
                  static_cast<std::size_t>(driver.strip().height()))
            << c.name;
        EXPECT_EQ(fieldsOf(driver.model().stripRows()),
                  fieldsOf(c.rebuilds ? rebuiltRows() : before))
            << c.name;
        EXPECT_FALSE(driver.model().resized()) << c.name;
        EXPECT_EQ(driver.model().lastOuterHeight(), window.frameGeometry().height()) << c.name;
    }
}

TEST_F(WindowEventsTest, MaximisingAndRestoringRebuildTheStrip)
{
    processLongText();
    driver.moveWindow();
    const int oldRows = static_cast<int>(driver.model().stripRows().size());
    window.showMaximized();
    QApplication::processEvents();
    if (driver.strip().height() == oldRows)
        GTEST_SKIP() << "this display cannot maximise the window";
    ASSERT_TRUE(QTest::qWaitFor([&] { return timersIdle(); }, 2000));
    EXPECT_EQ(driver.model().lastShowState(), ShowState::Maximised);
    EXPECT_EQ(driver.model().stripRows().size(), static_cast<std::size_t>(driver.strip().height()));
    EXPECT_EQ(driver.model().lastOuterHeight(), window.frameGeometry().height());

    window.showNormal();
    QApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return timersIdle(); }, 2000));
    EXPECT_EQ(driver.model().lastShowState(), ShowState::Normal);
    EXPECT_EQ(driver.model().stripRows().size(), static_cast<std::size_t>(oldRows));
}

// A change of state that Qt reports: a maximise or restore stops the wait
// for the end of the move and starts the delay, whose single tick ends the
// change; other changes leave the wait to the move.
TEST_F(WindowEventsTest, StateChangeStartsTheDelayThatEndsTheChange)
{
    using S = Qt::WindowState;
    struct Case
    {
        const char* name;
        Qt::WindowStates before; // the window is normal now
        bool startsTheDelay;
    };
    const Case cases[] = {
        {"RestoreFromMaximised", S::WindowMaximized, true},
        {"RestoreFromMinimised", S::WindowMinimized, true},
        {"OnlyActivated", S::WindowActive, false},
    };
    processLongText();
    EXPECT_EQ(driver.timer("stateChangeDelay").interval(),
              WindowModel::DelayInterval(driver.text().textLength()));
    for (const Case& c : cases) {
        // A resize to a lower window, whose end is still to come.
        driver.moveWindow();
        const int rowsBefore = driver.strip().height();
        window.resize(window.width(), window.height() - 20);
        QApplication::processEvents();
        ASSERT_TRUE(driver.timer("sizeMoveEnded").isActive()) << c.name;

        QWindowStateChangeEvent change(c.before);
        QApplication::sendEvent(&window, &change);
        EXPECT_EQ(driver.timer("stateChangeDelay").isActive(), c.startsTheDelay) << c.name;
        EXPECT_EQ(driver.timer("sizeMoveEnded").isActive(), !c.startsTheDelay) << c.name;
        EXPECT_TRUE(driver.model().resized()) << c.name;
        EXPECT_EQ(driver.model().lastShowState(), ShowState::Normal) << c.name;

        ASSERT_TRUE(QTest::qWaitFor([&] { return timersIdle(); }, 2000)) << c.name;
        EXPECT_FALSE(driver.model().resized()) << c.name << ": the tick took the rebuild path";
        ASSERT_NE(driver.strip().height(), rowsBefore) << c.name;
        EXPECT_EQ(fieldsOf(driver.model().stripRows()), fieldsOf(rebuiltRows())) << c.name;
        EXPECT_EQ(driver.model().lastOuterHeight(), window.frameGeometry().height()) << c.name;
        QTest::qWait(driver.timer("stateChangeDelay").interval() + 50);
        EXPECT_TRUE(timersIdle()) << c.name << ": one tick per start";
    }
}

} // namespace
} // namespace quorvel
