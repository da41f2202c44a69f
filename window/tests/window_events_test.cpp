// The one colouring rule in the real window: whatever changes what is in
// view, once the view has come to rest everything in view carries the
// analysis's colours and the markers match the view. What the model does at
// rest is tested in view_model/tests.
#include "view_model/strip_rows.h"
#include "window/background_painter.h"
#include "window/main_window.h"
#include "window/orientation_strip.h"
#include "window/tests/shown_window.h"
#include "window/text_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextCursor>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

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

class ViewAtRestTest : public ShownWindowTest
{
protected:
    QScrollBar* bar() const { return driver.text().verticalScrollBar(); }

    int32_t markerRowOf(int32_t position) const
    {
        return MarkerRow(driver.strip().height(), position, driver.text().textLength());
    }

    // Every token wholly in view carries its colour, at least one of them
    // not white, so that an unpainted view cannot pass.
    bool everythingInViewColoured() const
    {
        const VisibleRange range = driver.visibleNow();
        const auto tokens = driver.analysis().tokens().records();
        bool someNotWhite = false;
        int inView = 0;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const auto end = static_cast<int32_t>(tokens[i].position + tokens[i].length);
            if (static_cast<int32_t>(tokens[i].position) < range.first || end >= range.last)
                continue;
            ++inView;
            if (driver.paintedColour(i) != driver.expectedColour(i))
                return false;
            someNotWhite = someNotWhite || driver.expectedColour(i) != QColor(Qt::white);
        }
        return inView > 0 && someNotWhite;
    }

    // The strip has a row per pixel and black markers on the rows of the
    // range in view.
    bool markersMatchTheView() const
    {
        const VisibleRange range = driver.visibleNow();
        const WindowModel& model = driver.model();
        return model.visibleRange() == range &&
               model.stripRows().size() == static_cast<std::size_t>(driver.strip().height()) &&
               model.firstMarker() == markerRowOf(range.first) &&
               model.secondMarker() == markerRowOf(range.last) &&
               driver.isBlack(model.firstMarker()) && driver.isBlack(model.secondMarker());
    }

    bool atRest() const { return everythingInViewColoured() && markersMatchTheView(); }
};

// Each change starts from a processed long text whose colours were then
// wiped, so only the view coming to rest can bring them back.
TEST_F(ViewAtRestTest, EverythingInViewIsColouredAndMarked)
{
    struct Case
    {
        const char* name;
        std::function<void()> change;
        bool moves; // the part of the text in view changes
    };
    const Case cases[] = {
        {"PageDownKeys",
         [this] {
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(&driver.text(), Qt::Key_PageDown);
         },
         true},
        {"WheelOverTheText",
         [this] {
             for (int i = 0; i < 4; ++i)
                 turnWheel(driver.text().viewport());
         },
         true},
        {"WheelOverTheBar", [this] { turnWheel(bar()); }, true},
        {"ClickOnTheTrack",
         [this] {
             const QPoint at = trackBelowHandle(bar());
             QTest::mousePress(bar(), Qt::LeftButton, {}, at);
             QTest::mouseRelease(bar(), Qt::LeftButton, {}, at);
         },
         true},
        {"DragTheHandle",
         [this] {
             const QPoint from = handleRect(bar()).center();
             QTest::mousePress(bar(), Qt::LeftButton, {}, from);
             QTest::mouseMove(bar(), from + QPoint(0, 60));
             QTest::mouseRelease(bar(), Qt::LeftButton, {}, from + QPoint(0, 60));
         },
         true},
        {"Find", [this] { driver.find(QStringLiteral("delta kl")); }, true},
        {"StripClickJump", [this] { driver.clickStrip(driver.strip().height() / 4); }, true},
        {"PasteAtTheTop",
         [this] {
             QTextCursor top(driver.text().document());
             top.insertText(QStringLiteral("pasted words here\n"));
         },
         false},
        {"TallerWindow", [this] { window.resize(window.width(), window.height() + 120); }, false},
        {"LowerWindow", [this] { window.resize(window.width(), window.height() - 80); }, false},
        {"Maximise", [this] { window.showMaximized(); }, false},
        {"LagChange", [this] { driver.typeLag(QStringLiteral("3"), true); }, false},
        {"Process", [this] { driver.process(); }, false},
    };
    for (const Case& c : cases) {
        window.showNormal();
        window.resize(600, 400);
        processText(longText());
        driver.settle();
        ASSERT_TRUE(atRest()) << c.name << ": after Process";
        const VisibleRange before = driver.visibleNow();
        clearBackgrounds(driver.text().document());
        ASSERT_FALSE(everythingInViewColoured()) << c.name;

        c.change();
        ASSERT_TRUE(QTest::qWaitFor([this] { return atRest(); }, 3000))
            << c.name << ": coloured " << everythingInViewColoured() << ", markers "
            << markersMatchTheView() << ", rows " << driver.model().stripRows().size() << " of "
            << driver.strip().height() << ", markers " << driver.model().firstMarker() << " "
            << driver.model().secondMarker();
        if (c.moves) {
            EXPECT_NE(driver.visibleNow(), before) << c.name << ": the view moved";
        }
    }
}

// A new window height spreads the strip's rows over the new height, as
// Process would build them.
TEST_F(ViewAtRestTest, NewWindowHeightRebuildsTheStrip)
{
    processText(longText());
    driver.settle();
    const std::size_t rowsBefore = driver.model().stripRows().size();
    window.resize(window.width(), window.height() + 90);
    ASSERT_TRUE(QTest::qWaitFor([this] { return atRest(); }, 3000));
    ASSERT_NE(driver.model().stripRows().size(), rowsBefore);
    const std::vector<StripRow> built = BuildStripRows(
        driver.analysis().tokens().records(), Direction::Forwards, driver.strip().height(),
        driver.text().textLength(), driver.model().colourScale());
    ASSERT_EQ(driver.model().stripRows().size(), built.size());
    for (std::size_t r = 0; r < built.size(); ++r) {
        EXPECT_EQ(driver.model().stripRows()[r].colour, built[r].colour) << r;
        EXPECT_EQ(driver.model().stripRows()[r].position, built[r].position) << r;
    }
}

// The measured range is the characters at the viewport's corners: the first
// one in view and the last.
TEST_F(ViewAtRestTest, MeasuredRangeIsTheFirstAndLastCharacterInView)
{
    processText(longText());
    bar()->setValue(bar()->maximum() / 2);
    driver.settle();
    const TextView& view = driver.text();
    const QRect area = view.viewport()->rect();
    const int firstLine = view.cursorForPosition(area.topLeft()).block().position();
    ASSERT_GT(firstLine, 0);
    EXPECT_EQ(driver.model().visibleRange().first, firstLine) << "the start of the first line";
    const QTextBlock lastBlock = view.cursorForPosition(area.bottomLeft()).block();
    EXPECT_EQ(driver.model().visibleRange().last, lastBlock.position() + lastBlock.length() - 1)
        << "the end of the last line in view";
}

} // namespace
} // namespace quorvel
