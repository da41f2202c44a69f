#include "background_painter.h"
#include "info_window.h"
#include "main_window.h"
#include "orientation_strip.h"
#include "shown_window.h"
#include "strip_rows.h"
#include "text_view.h"
#include "user_messages.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

namespace quorvel {
namespace {

struct Token
{
    uint32_t position;
    double metric;
    double metricBackwards = 0;
};

std::vector<TokenRecord> tokensOf(std::initializer_list<Token> list)
{
    std::vector<TokenRecord> tokens;
    for (const Token& t : list) {
        TokenRecord r;
        r.position = t.position;
        r.metric = t.metric;
        r.metricBackwards = t.metricBackwards;
        tokens.push_back(r);
    }
    return tokens;
}

struct RowCase
{
    const char* name;
    std::vector<TokenRecord> tokens;
    Direction direction;
    int height;
    int64_t textLength;
    std::vector<double> means;
    std::vector<int32_t> positions;
};

TEST(BuildStripRowsTest, SlicesOfTheText)
{
    const RowCase cases[] = {
        {"BoundaryTokenCountsInTwoRows",
         tokensOf({{0, 1}, {3, 3}, {6, 5}, {9, 7}}),
         Direction::Forwards,
         4,
         12,
         {2, 4, 6, 7},
         {3, 6, 9, 9}},
        {"FewerTokensThanRowsRepeatTheLast",
         tokensOf({{0, 2}, {5, -4}}),
         Direction::Forwards,
         5,
         10,
         {-1, -4, -4, -4, -4},
         {5, 5, 5, 5, 5}},
        {"SingleTokenInEveryRow",
         tokensOf({{0, 3}}),
         Direction::Forwards,
         3,
         4,
         {3, 3, 3},
         {0, 0, 0}},
        {"BackwardValues",
         tokensOf({{0, 100, 1}, {2, 100, 3}}),
         Direction::Backwards,
         2,
         4,
         {2, 3},
         {2, 2}},
        {"BothDirectionsSummed", tokensOf({{0, 1, 2}, {2, 3, 4}}), Direction::Both, 1, 4, {5}, {2}},
        {"NeitherDirectionGivesZeros",
         tokensOf({{0, 1}, {2, 3}}),
         Direction::None,
         2,
         4,
         {0, 0},
         {2, 2}},
        // (a × L) exceeds 2^31: the limit is still exact.
        {"LongTextLimitsStayExact",
         tokensOf({{0, 1}, {1500000000u, 2}, {2100000000u, 3}}),
         Direction::Forwards,
         2,
         2147483000LL,
         {1.5, 2.5},
         {1500000000, 2100000000}},
        {"NoHeightNoRows", tokensOf({{0, 1}}), Direction::Forwards, 0, 4, {}, {}},
        {"NoTokensNoRows", {}, Direction::Forwards, 5, 4, {}, {}},
    };
    for (const RowCase& c : cases) {
        const std::vector<Tbarvy> rows =
            BuildStripRows(c.tokens, c.direction, c.height, c.textLength);
        std::vector<double> means;
        std::vector<int32_t> positions;
        for (const Tbarvy& row : rows) {
            means.push_back(row.metric);
            positions.push_back(row.position);
        }
        EXPECT_EQ(means, c.means) << c.name;
        EXPECT_EQ(positions, c.positions) << c.name;
    }
}

TEST(BuildStripRowsTest, RowsColouredAgainstTheirOwnRange)
{
    // Row means -1, -1.5, 1: the strip's range is (1, -1.5), not the tokens'.
    const std::vector<Tbarvy> rows =
        BuildStripRows(tokensOf({{0, 2}, {5, -4}, {8, 1}}), Direction::Forwards, 3, 10);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].colour, MetricColour(-1, -1.5, 1));
    EXPECT_EQ(rows[1].colour, 0x000000FFu); // the smallest mean: pure red
    EXPECT_EQ(rows[2].colour, 0x0000FF00u); // the largest: pure green
}

TEST(BuildStripRowsTest, RecolouringStartsFromItsOwnRange)
{
    std::vector<Tbarvy> rows(3);
    rows[0].metric = -1;
    rows[1].metric = 0.5;
    rows[2].metric = 1;
    RecolourStripRows(rows);
    EXPECT_EQ(rows[0].colour, 0x000000FFu);
    EXPECT_EQ(rows[1].colour, MetricColour(0.5, -1, 1));
    EXPECT_EQ(rows[2].colour, 0x0000FF00u);

    // Every mean above the starting minimum of 10000000: that minimum stays,
    // so the smallest row is not pure red as it is when the rows are built.
    rows.resize(2);
    rows[0].metric = 2e7;
    rows[1].metric = 3e7;
    RecolourStripRows(rows);
    EXPECT_EQ(rows[0].colour, MetricColour(2e7, 1e7, 3e7));
    EXPECT_NE(rows[0].colour, 0x000000FFu);
    EXPECT_EQ(rows[1].colour, 0x0000FF00u);
}

TEST(MarkerRowTest, ScaledToTheStrip)
{
    EXPECT_EQ(MarkerRow(100, 0, 1000), 0);
    EXPECT_EQ(MarkerRow(100, 999, 1000), 98);
    EXPECT_EQ(MarkerRow(100, 1000, 1000), 99);
    EXPECT_EQ(MarkerRow(500, 2000000000, 4000000000LL), 249); // exact product
    EXPECT_EQ(MarkerRow(100, 50, 0), 0) << "an emptied text: no division by zero";
}

class OrientationPanelTest : public ShownWindowTest
{
protected:
    QColor rowColour(int row) const
    {
        return toQColor(window.model().stripRows()[static_cast<std::size_t>(row)].colour);
    }
};

TEST_F(OrientationPanelTest, ProcessDrawsEveryRowAndTheMarkers)
{
    processText(longText());
    const int height = window.strip->height();
    ASSERT_GT(height, 10);
    ASSERT_EQ(window.model().stripRows().size(), static_cast<std::size_t>(height));
    EXPECT_EQ(window.model().firstMarker(), 0) << "the view starts at position 0";
    EXPECT_TRUE(isBlack(window.model().firstMarker()));
    EXPECT_TRUE(isBlack(window.model().secondMarker()));
    const int middle = height / 2;
    ASSERT_NE(middle, window.model().secondMarker());
    EXPECT_EQ(window.strip->pixel(0, middle), rowColour(middle));
    const int lastColumn = window.strip->width() - 1;
    EXPECT_NE(window.strip->pixel(lastColumn, middle), rowColour(middle))
        << "the last column is left as it was";
}

TEST_F(OrientationPanelTest, NewMarkerOnAnOldMarkersRowStaysBlack)
{
    processText(longText());
    const int64_t length = window.textView->textLength();
    const int height = window.strip->height();
    // Old markers on rows 10 and 20; the new first marker falls on row 20.
    const auto positionOfRow = [&](int row) {
        return static_cast<int32_t>((row * length + height - 2) / (height - 1));
    };
    window.model().setVisibleRange({positionOfRow(10), positionOfRow(20)});
    window.model().moveMarkers();
    ASSERT_EQ(window.model().firstMarker(), 10);
    ASSERT_EQ(window.model().secondMarker(), 20);
    window.model().setVisibleRange({positionOfRow(20), positionOfRow(30)});
    window.model().moveMarkers();
    EXPECT_TRUE(isBlack(20));
    EXPECT_TRUE(isBlack(30));
    EXPECT_EQ(window.strip->pixel(0, 10), rowColour(10)) << "the old marker is erased";
}

TEST_F(OrientationPanelTest, ClickOnRowZeroGoesToTheFirstTokenReachingTheFirstLimit)
{
    processText(longText());
    window.textView->moveCursor(QTextCursor::End); // the view shows the end
    window.model().measureVisibleRange();
    const int32_t target = window.model().stripRows()[0].position;
    ASSERT_GT(target, 0);
    ASSERT_LT(target, window.model().visibleRange().first);
    window.stripClicked(0);
    // The view has jumped there, and the visible range was measured again.
    EXPECT_LE(window.model().visibleRange().first, target);
    EXPECT_GE(window.model().visibleRange().last, target);
    EXPECT_TRUE(isBlack(0));
}

TEST_F(OrientationPanelTest, ClickBelowTheRowsDoesNothing)
{
    processText(longText());
    const std::size_t rows = window.model().stripRows().size();
    window.strip->setFixedHeight(static_cast<int>(rows) + 40); // taller, not rebuilt
    QApplication::processEvents();
    window.textView->selectWithoutScrolling(77, 77);
    const int32_t first = window.model().visibleRange().first;
    window.stripClicked(static_cast<int>(rows) + 5);
    window.stripClicked(-1);
    EXPECT_EQ(window.textView->textCursor().position(), 77);
    EXPECT_EQ(window.model().visibleRange().first, first);
    EXPECT_EQ(window.model().stripRows().size(), rows);
}

TEST_F(OrientationPanelTest, ProcessingAnEmptyTextClearsTheStrip)
{
    processText(longText());
    const int middle = static_cast<int>(window.model().stripRows().size() / 2);
    const QColor panel = window.strip->palette().color(QPalette::Window);
    ASSERT_NE(window.strip->pixel(0, middle), panel);
    window.textView->setPlainText(QString());
    window.process();
    EXPECT_TRUE(window.model().stripRows().empty());
    EXPECT_EQ(window.strip->pixel(0, middle), panel);
    EXPECT_FALSE(window.model().wholeTextColoured());
    // A later end of a move finds no rows to draw and leaves it clear.
    window.endSizeMove();
    EXPECT_EQ(window.strip->pixel(0, middle), panel);
}

TEST_F(OrientationPanelTest, TextEmptiedAfterProcessingKeepsTheMarkers)
{
    processText(longText());
    const int64_t length = window.textView->textLength();
    const int height = window.strip->height();
    window.model().setVisibleRange({static_cast<int32_t>(length / 4), static_cast<int32_t>(length / 2)});
    window.model().moveMarkers();
    const int32_t first = window.model().firstMarker(), second = window.model().secondMarker();
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    ASSERT_LT(second, height);

    window.textView->setPlainText(QString());
    window.model().setVisibleRange({0, 0});
    window.model().moveMarkers(); // L = 0: no division, no move
    EXPECT_EQ(window.model().firstMarker(), first);
    EXPECT_EQ(window.model().secondMarker(), second);
    EXPECT_TRUE(isBlack(first));
    EXPECT_TRUE(isBlack(second));
    EXPECT_FALSE(isBlack(0));
    window.stripClicked(3);
    EXPECT_EQ(window.textView->textCursor().position(), 0);
}

} // namespace
} // namespace quorvel
