// The orientation strip widget: the rows and markers the model draws land in
// its image, an emptied strip shows the panel's colour, and clicks on it
// reach the model. The rules behind them are tested in view_model/tests.
#include "window/background_painter.h"
#include "window/main_window.h"
#include "window/orientation_strip.h"
#include "window/tests/shown_window.h"
#include "window/text_view.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

// rowColour indexes the model's rows without a bounds check, so the row must be below
// stripRows().size().
class OrientationPanelTest : public ShownWindowTest
{
protected:
    QColor rowColour(int row) const
    {
        return toQColor(driver.model().stripRows()[static_cast<std::size_t>(row)].colour);
    }
};

TEST_F(OrientationPanelTest, ProcessDrawsEveryRowAndTheMarkers)
{
    processText(longText());
    const int height = driver.strip().height();
    ASSERT_GT(height, 10);
    // One model row per pixel row of the strip.
    ASSERT_EQ(driver.model().stripRows().size(), static_cast<std::size_t>(height));
    EXPECT_EQ(driver.model().firstMarker(), 0) << "the view starts at position 0";
    EXPECT_TRUE(driver.isBlack(driver.model().firstMarker()));
    EXPECT_TRUE(driver.isBlack(driver.model().secondMarker()));
    int wrongRows = 0;
    // The two marker rows are painted black and skipped. Counting mismatches gives one failure
    // instead of one per row.
    for (int row = 0; row < height; ++row)
        if (row != driver.model().firstMarker() && row != driver.model().secondMarker())
            wrongRows += driver.strip().pixel(0, row) != rowColour(row);
    EXPECT_EQ(wrongRows, 0);
    // The height is above 10 and the first marker is 0, so the middle row can only clash with the
    // second marker, which is ruled out here.
    const int middle = height / 2;
    ASSERT_NE(middle, driver.model().secondMarker());
    const int lastColumn = driver.strip().width() - 1;
    EXPECT_NE(driver.strip().pixel(lastColumn, middle), rowColour(middle))
        << "the last column is left as it was";
}

TEST_F(OrientationPanelTest, ProcessingAnEmptyTextShowsThePanelColour)
{
    processText(longText());
    const int middle = static_cast<int>(driver.model().stripRows().size() / 2);
    const QColor panel = driver.strip().palette().color(QPalette::Window);
    // This precondition makes the later equality a real change to the panel colour. Row 0 was a
    // black marker before.
    ASSERT_NE(driver.strip().pixel(0, middle), panel);
    processText(QString());
    EXPECT_EQ(driver.strip().pixel(0, middle), panel);
    EXPECT_EQ(driver.strip().pixel(0, 0), panel);
}

// A left click on a row jumps to the row's place; other buttons do nothing.
TEST_F(OrientationPanelTest, ClicksOnTheStripReachTheModel)
{
    struct Case
    {
        const char* name;
        Qt::MouseButton button;
        bool jumps;
    };
    const Case cases[] = {
        {"LeftButton", Qt::LeftButton, true},
        {"RightButton", Qt::RightButton, false},
    };
    for (const Case& c : cases) {
        processText(longText());
        // The target must lie past the visible range, so a jump shows in the caret, the visible
        // range and the first marker.
        const int row = driver.strip().height() / 2;
        const int32_t target = driver.model().stripRows()[static_cast<std::size_t>(row)].position;
        ASSERT_GT(target, driver.model().visibleRange().last) << c.name;
        QTest::mouseClick(&driver.strip(), c.button, {}, QPoint(5, row));
        const int caret = driver.text().textCursor().position();
        EXPECT_EQ(caret, c.jumps ? target : 0) << c.name;
        EXPECT_EQ(driver.model().visibleRange().last >= target, c.jumps) << c.name;
        // The view began at position 0, so the first marker moves off row 0 only after a jump.
        EXPECT_EQ(driver.model().firstMarker() > 0, c.jumps) << c.name;
        EXPECT_TRUE(driver.isBlack(driver.model().firstMarker())) << c.name;
    }
}

} // namespace
} // namespace quorvel
