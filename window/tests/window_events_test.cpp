#include "background_painter.h"
#include "info_window.h"
#include "main_window.h"
#include "orientation_strip.h"
#include "shown_window.h"
#include "strip_rows.h"
#include "text_view.h"
#include "user_messages.h"
#include "view_scroll_bar.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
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

// What the view reports for each way of scrolling or clicking.
TEST(TextViewEventsTest, ReportsOnlyTheMouseOnTheBarTheWheelAndLeftClicks)
{
    struct Case
    {
        const char* name;
        std::function<void(TextView&)> act;
        std::vector<int> scrollRequests;
        int wheels;
        int clicks;
    };
    using V = TextView;
    const Case cases[] = {
        {"WheelOverTheText", [](V& v) { turnWheel(v.viewport()); }, {}, 1, 0},
        {"WheelOverTheBar", [](V& v) { turnWheel(v.verticalScrollBar()); }, {}, 1, 0},
        {"PageDownKey", [](V& v) { QTest::keyClick(&v, Qt::Key_PageDown); }, {}, 0, 0},
        {"ProgramScroll", [](V& v) { v.verticalScrollBar()->setValue(40); }, {}, 0, 0},
        {"ClickOnTheTrack",
         [](V& v) {
             QScrollBar* bar = v.verticalScrollBar();
             const QPoint at = trackBelowHandle(bar);
             QTest::mousePress(bar, Qt::LeftButton, {}, at);
             QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
         },
         {V::PageDown, V::EndScroll},
         0,
         0},
        {"DragTheHandle",
         [](V& v) {
             QScrollBar* bar = v.verticalScrollBar();
             const QPoint from = handleRect(bar).center();
             QTest::mousePress(bar, Qt::LeftButton, {}, from);
             QTest::mouseMove(bar, from + QPoint(0, 30));
             QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(0, 30));
         },
         {V::ThumbTrack, V::EndScroll},
         0,
         0},
        {"LeftClickInTheText",
         [](V& v) { QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, QPoint(20, 20)); },
         {},
         0,
         1},
        {"RightClickInTheText",
         [](V& v) { QTest::mouseClick(v.viewport(), Qt::RightButton, {}, QPoint(20, 20)); },
         {},
         0,
         0},
    };
    for (const Case& c : cases) {
        TextView view;
        view.resize(300, 200);
        view.setPlainText(longText());
        view.show();
        QApplication::processEvents();
        QSignalSpy scrolls(&view, &TextView::verticalScroll);
        QSignalSpy wheels(&view, &TextView::mouseWheel);
        QSignalSpy clicks(&view, &TextView::clicked);
        c.act(view);
        std::vector<int> requests;
        for (const QList<QVariant>& args : scrolls)
            requests.push_back(args.at(0).toInt());
        EXPECT_EQ(requests, c.scrollRequests) << c.name;
        EXPECT_EQ(wheels.count(), c.wheels) << c.name;
        EXPECT_EQ(clicks.count(), c.clicks) << c.name;
    }
}

TEST(SystemCommandTest, TakenFromTheChangeOfState)
{
    using S = Qt::WindowState;
    struct Case
    {
        Qt::WindowStates before, after;
        uint32_t command;
    };
    const Case cases[] = {
        {S::WindowNoState, S::WindowMaximized, MainWindow::SC_MAXIMIZE},
        {S::WindowMaximized, S::WindowNoState, MainWindow::SC_RESTORE},
        {S::WindowNoState, S::WindowMinimized, MainWindow::SC_MINIMIZE},
        {S::WindowMinimized, S::WindowNoState, MainWindow::SC_RESTORE},
        {S::WindowMinimized | S::WindowMaximized, S::WindowMaximized, MainWindow::SC_RESTORE},
        {S::WindowMaximized, S::WindowMinimized | S::WindowMaximized, MainWindow::SC_MINIMIZE},
        {S::WindowNoState, S::WindowFullScreen, MainWindow::SC_MAXIMIZE},
        {S::WindowNoState, S::WindowActive, 0},
        {S::WindowMaximized, S::WindowMaximized | S::WindowActive, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainWindow::SystemCommandOf(c.before, c.after), c.command)
            << c.before.toInt() << " -> " << c.after.toInt();
}

class WindowEventsTest : public ShownWindowTest
{
protected:
    void processLongText() { processText(longText()); }

    QScrollBar* bar() const { return window.textView->verticalScrollBar(); }

    // The token under the middle of the view.
    std::size_t tokenInMidView() const
    {
        const int position =
            window.textView->charFromPos(window.textView->viewport()->rect().center());
        const auto tokens = window.model().analysis().tokens.records();
        const auto it = std::partition_point(tokens.begin(), tokens.end(), [&](const auto& r) {
            return static_cast<int>(r.position + r.length) <= position;
        });
        return static_cast<std::size_t>(it - tokens.begin());
    }

    QColor expectedColour(std::size_t i) const
    {
        const ValueRange range = MetricRange(window.model().analysis().ranges, Direction::Forwards);
        return toQColor(
            MetricColour(MetricValue(window.model().analysis().tokens.record(i), Direction::Forwards),
                         range.minimum, range.maximum));
    }

    QColor paintedColour(std::size_t i) const
    {
        const TokenRecord& r = window.model().analysis().tokens.record(i);
        // A span may begin with a paragraph break, which has no background;
        // its last character is always painted.
        return backgroundAt(window.textView->document(),
                            static_cast<int>(r.position + r.length) - 1);
    }

    // The few tokens around the middle of the view carry their colours; at
    // least one of them is not white, so the check cannot pass unpainted.
    bool midViewColoured() const
    {
        const std::size_t mid = tokenInMidView();
        bool someNotWhite = false;
        for (std::size_t i = mid; i < mid + 8 && i < window.model().analysis().tokens.size(); ++i) {
            if (paintedColour(i) != expectedColour(i))
                return false;
            someNotWhite = someNotWhite || expectedColour(i) != QColor(Qt::white);
        }
        return someNotWhite;
    }

    bool midViewUncoloured() const
    {
        const std::size_t mid = tokenInMidView();
        for (std::size_t i = mid; i < mid + 8 && i < window.model().analysis().tokens.size(); ++i)
            if (paintedColour(i) != QColor(Qt::white))
                return false;
        return true;
    }

    // The range that ZjistiViditelnePozice would measure now.
    std::pair<int32_t, int32_t> visibleNow()
    {
        const auto stored = std::make_pair(window.model().visibleRange().first, window.model().visibleRange().last);
        window.model().measureVisibleRange();
        const auto now = std::make_pair(window.model().visibleRange().first, window.model().visibleRange().last);
        std::tie(window.model().visibleRange().first, window.model().visibleRange().last) = stored;
        return now;
    }

    int32_t markerRowOf(int32_t position) const
    {
        return MarkerRow(window.strip->height(), position, window.textView->textLength());
    }
};

TEST_F(WindowEventsTest, WheelMovesTheMarkersAndTheNextClickColoursOnce)
{
    processLongText();
    bar()->setValue(bar()->maximum() / 2); // scrolling by program is not followed
    EXPECT_EQ(window.model().visibleRange().first, 0);
    const auto beforeTurn = visibleNow();

    turnWheel(window.textView->viewport());
    EXPECT_TRUE(window.model().wheelTurned());
    EXPECT_EQ(window.model().visibleRange().first, beforeTurn.first) << "measured before the view scrolled";
    EXPECT_NE(visibleNow(), beforeTurn) << "the view did scroll";
    EXPECT_EQ(window.model().firstMarker(), markerRowOf(beforeTurn.first));
    EXPECT_TRUE(isBlack(window.model().firstMarker()));
    EXPECT_TRUE(midViewUncoloured()) << "a wheel turn colours nothing";

    QTest::mouseClick(window.textView->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_FALSE(window.model().wheelTurned());
    EXPECT_TRUE(midViewColoured());
    EXPECT_EQ(window.model().visibleRange().first, visibleNow().first);

    clearBackgrounds(window.textView->document());
    QTest::mouseClick(window.textView->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_TRUE(midViewUncoloured()) << "a second click colours nothing";

    // The click that colours gives the view the focus.
    turnWheel(window.textView->viewport());
    window.lagEdit->setFocus();
    ASSERT_EQ(window.focusWidget(), window.lagEdit);
    window.model().clickedInText();
    EXPECT_EQ(window.focusWidget(), window.textView);
}

TEST_F(WindowEventsTest, ScrollBarStepsMoveTheMarkersAndTheReleaseColours)
{
    processLongText();
    const auto atTop = visibleNow();
    const QPoint track = trackBelowHandle(bar());
    QTest::mousePress(bar(), Qt::LeftButton, {}, track);
    EXPECT_EQ(window.model().visibleRange().first, atTop.first) << "measured before the page was turned";
    EXPECT_EQ(window.model().firstMarker(), markerRowOf(atTop.first));
    EXPECT_GT(bar()->value(), 0);
    EXPECT_TRUE(midViewUncoloured());

    QTest::mouseRelease(bar(), Qt::LeftButton, {}, track);
    const auto paged = visibleNow();
    EXPECT_GT(paged.first, atTop.second - 200);
    EXPECT_EQ(std::make_pair(window.model().visibleRange().first, window.model().visibleRange().last), paged);
    EXPECT_TRUE(midViewColoured()) << "the page now in view is coloured";
    EXPECT_EQ(window.model().secondMarker(), markerRowOf(paged.second));
    EXPECT_TRUE(isBlack(window.model().secondMarker()));
}

TEST_F(WindowEventsTest, KeyboardScrollingLeavesRangeMarkersAndColours)
{
    processLongText();
    const int32_t first = window.model().visibleRange().first;
    const int32_t second = window.model().secondMarker();
    window.textView->setFocus();
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(window.textView, Qt::Key_PageDown);
    ASSERT_GT(bar()->value(), 0);
    EXPECT_EQ(window.model().visibleRange().first, first);
    EXPECT_EQ(window.model().secondMarker(), second);
    EXPECT_TRUE(midViewUncoloured());
}

// Sets ByvalyVsState and Resizoval, sends a system command and reads what
// it left.
TEST_F(WindowEventsTest, MaximiseAndRestoreCommandsSetTheFlagAndStartTheDelay)
{
    using S = Qt::WindowState;
    struct Case
    {
        const char* name;
        S recorded;
        uint32_t command;
        bool resizedBefore;
        bool resizedAfter;
        bool timerStarts;
    };
    const Case cases[] = {
        {"MaximiseFromNormal", S::WindowNoState, 0xF030, false, true, true},
        {"MaximiseWhenMaximised", S::WindowMaximized, 0xF030, true, false, true},
        {"MaximiseWhenMinimised", S::WindowMinimized, 0xF030, true, false, true},
        {"RestoreFromMaximised", S::WindowMaximized, 0xF120, false, true, true},
        {"RestoreWhenNormal", S::WindowNoState, 0xF120, true, false, true},
        {"RestoreWhenMinimised", S::WindowMinimized, 0xF120, true, false, true},
        {"CaptionDoubleClickMaximise", S::WindowNoState, 0xF032, false, true, true},
        {"CaptionDoubleClickRestore", S::WindowMaximized, 0xF122, false, true, true},
        {"LowBitsAllSet", S::WindowNoState, 0xF03F, false, true, true},
        {"MinimiseIsNotFollowed", S::WindowNoState, 0xF020, true, true, false},
        {"CloseIsNotFollowed", S::WindowMaximized, 0xF060, false, false, false},
    };
    for (const Case& c : cases) {
        window.stateChangeDelay->stop();
        window.model().lastShowState() = c.recorded;
        window.model().setResized(c.resizedBefore);
        window.WMSysCommand(c.command);
        EXPECT_EQ(window.model().resized(), c.resizedAfter) << c.name;
        EXPECT_EQ(window.stateChangeDelay->isActive(), c.timerStarts) << c.name;
    }
    window.stateChangeDelay->stop();
}

TEST_F(WindowEventsTest, DelayTicksOnceAndEndsTheChange)
{
    processLongText();
    EXPECT_EQ(window.stateChangeDelay->interval(),
              WindowModel::DelayInterval(window.textView->textLength()));
    window.model().setLastOuterHeight(0);
    window.model().lastShowState() = Qt::WindowMaximized;
    window.WMSysCommand(MainWindow::SC_RESTORE);
    ASSERT_TRUE(window.stateChangeDelay->isActive());
    ASSERT_TRUE(window.model().resized());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.stateChangeDelay->isActive(); }, 2000));
    EXPECT_FALSE(window.model().resized()) << "the tick took the rebuild path";
    EXPECT_EQ(window.model().lastOuterHeight(), window.frameGeometry().height());
    QTest::qWait(window.stateChangeDelay->interval() + 50);
    EXPECT_FALSE(window.stateChangeDelay->isActive()) << "one tick per start";
}

// The end of a move or resize, reached through the window's own events and
// the quiet moment after them. A row's stored mean is altered beforehand: a
// redraw keeps and shows it, a rebuild replaces it.
TEST_F(WindowEventsTest, EndOfMoveOrResizeRedrawsOrRebuilds)
{
    struct Case
    {
        const char* name;
        std::function<void(QWidget&)> act;
        bool rebuilds;
        bool stillResized; // only the rebuild clears the flag
    };
    const Case cases[] = {
        {"MoveOnly", [](QWidget& w) { w.move(w.pos() + QPoint(40, 25)); }, false, false},
        {"WidthOnly", [](QWidget& w) { w.resize(w.width() + 60, w.height()); }, false, true},
        {"HeightChange", [](QWidget& w) { w.resize(w.width(), w.height() + 50); }, true, false},
        {"BackToTheSameHeight",
         [](QWidget& w) {
             w.resize(w.width(), w.height() + 50);
             QApplication::processEvents();
             w.resize(w.width(), w.height() - 50);
         },
         false, true},
    };
    processLongText();
    for (const Case& c : cases) {
        window.endSizeMove(); // the previous end of a move: StaryY
        window.model().setResized(false);
        bar()->setValue(bar()->maximum() / 3);
        clearBackgrounds(window.textView->document());
        const std::size_t row = window.model().stripRows().size() / 2;
        window.model().stripRows()[row].metric = 1e6;

        c.act(window);
        QApplication::processEvents();
        ASSERT_TRUE(window.sizeMoveEnded->isActive()) << c.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.sizeMoveEnded->isActive(); }, 2000));

        ASSERT_EQ(window.model().stripRows().size(), static_cast<std::size_t>(window.strip->height()));
        EXPECT_EQ(window.model().stripRows()[row].metric == 1e6, !c.rebuilds) << c.name;
        if (!c.rebuilds) {
            EXPECT_EQ(window.model().stripRows()[row].colour, 0x0000FF00u) << c.name << ": recoloured";
            EXPECT_EQ(window.strip->pixel(0, static_cast<int>(row)), QColor(Qt::green))
                << c.name;
        }
        EXPECT_EQ(window.model().resized(), c.stillResized) << c.name;
        EXPECT_EQ(window.model().lastOuterHeight(), window.frameGeometry().height()) << c.name;
        EXPECT_TRUE(midViewColoured()) << c.name;
        EXPECT_EQ(window.model().visibleRange().first, visibleNow().first) << c.name;
        EXPECT_EQ(window.model().firstMarker(), markerRowOf(window.model().visibleRange().first)) << c.name;
        EXPECT_TRUE(isBlack(window.model().firstMarker())) << c.name;
    }
}

TEST_F(WindowEventsTest, MaximisingRebuildsTheStripAtTheNewHeight)
{
    processLongText();
    window.endSizeMove();
    const int oldRows = static_cast<int>(window.model().stripRows().size());
    window.showMaximized();
    QApplication::processEvents();
    if (window.strip->height() == oldRows)
        GTEST_SKIP() << "this display cannot maximise the window";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !window.stateChangeDelay->isActive() && !window.sizeMoveEnded->isActive(); }, 2000));
    EXPECT_EQ(window.model().lastShowState(), Qt::WindowMaximized);
    EXPECT_EQ(window.model().stripRows().size(), static_cast<std::size_t>(window.strip->height()));
    EXPECT_EQ(window.model().lastOuterHeight(), window.frameGeometry().height());

    window.showNormal();
    QApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !window.stateChangeDelay->isActive() && !window.sizeMoveEnded->isActive(); }, 2000));
    EXPECT_EQ(window.model().lastShowState(), Qt::WindowNoState);
    EXPECT_EQ(window.model().stripRows().size(), static_cast<std::size_t>(oldRows));
}

TEST_F(WindowEventsTest, FirstEndOfMoveWithoutTokensOnlyMeasures)
{
    window.model().setResized(true);
    window.model().setLastOuterHeight(0);
    window.endSizeMove();
    EXPECT_FALSE(window.model().resized());
    EXPECT_EQ(window.model().lastOuterHeight(), window.frameGeometry().height());
    EXPECT_TRUE(window.model().stripRows().empty());
    EXPECT_EQ(window.model().visibleRange().first, 0);
}

} // namespace
} // namespace quorvel
