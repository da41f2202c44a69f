#include "chart/chart_geometry.h"
#include "chart/chart_painting.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace quorvel {
namespace {

// A text whose vocabulary grows in spurts: new words, then old ones again.
std::u16string spurtyText(int words)
{
    std::u16string text;
    for (int i = 0; i < words; ++i) {
        const int word = (i / 50) % 2 == 0 ? i : (i * 7) % 40;
        text.append(u"w");
        for (int w = word; w > 0; w /= 26)
            text.push_back(static_cast<char16_t>(u'a' + w % 26));
        text.append(u" ");
    }
    return text;
}

Analysis analysed(const std::u16string& text)
{
    Analysis analysis;
    analysis.segment(text, InputFormat::StandardText);
    analysis.countTypes();
    analysis.computeModel();
    return analysis;
}

class ChartPaintingTest : public ::testing::Test
{
protected:
    static constexpr QSize kSize{800, 500};

    ChartPaintingTest() : analysis(analysed(spurtyText(2000))) { content.analysis = &analysis; }

    void gather()
    {
        const uint32_t columns = static_cast<uint32_t>(kSize.width() - ChartGeometry::kLeftMargin -
                                                       ChartGeometry::kRightMargin);
        content.columns = GrowthColumns(content.analysis->tokens(), columns);
        content.spread = SpreadCurve(*content.analysis, columns, 2);
    }

    QImage paint() const
    {
        QImage image(kSize, QImage::Format_RGB32);
        QPainter painter(&image);
        PaintGrowthChart(painter, QRectF(QPointF(0, 0), QSizeF(kSize)), content);
        return image;
    }

    ChartGeometry geometry() const
    {
        return ChartGeometry(QRectF(QPointF(0, 0), QSizeF(kSize)), content.tokenTotal(),
                             content.typeRange(), content.differenceRange());
    }

    static bool isBluish(QColor c) { return c.blue() > c.red() + 8 && c.blue() > c.green(); }
    static bool isOrangish(QColor c) { return c.red() > c.green() + 20 && c.green() > c.blue(); }

    // Pixels of `image` in `area` for which `test` holds.
    static int count(const QImage& image, const QRect& area, bool (*test)(QColor))
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += test(image.pixelColor(x, y)) ? 1 : 0;
        return n;
    }

    Analysis analysis;
    ChartContent content;
};

TEST_F(ChartPaintingTest, TheBandOfTwoDeviationsSurroundsZeroInTheLowerPane)
{
    gather();
    const QImage image = paint();
    const ChartGeometry g = geometry();
    // Halfway along the text, from the zero line up to +2 SD: the band's
    // light blue, apart from the few pixels the curves may cross.
    const uint32_t middle = content.tokenTotal() / 2;
    const int x = static_cast<int>(g.x(middle));
    const double band = 2 * content.spread.at(middle + 1);
    const int top = static_cast<int>(std::ceil(g.yOfDifference(band))) + 1;
    const int zero = static_cast<int>(g.yOfDifference(0)) - 2;
    ASSERT_GT(zero - top, 10) << "the band is too thin to see";
    int inBand = 0;
    for (int y = top; y <= zero; ++y) {
        const QColor c = image.pixelColor(x, y);
        inBand += isBluish(c) && c.lightness() > 200 ? 1 : 0;
    }
    EXPECT_GE(inBand, zero - top + 1 - 4);
    // Just outside the band, no band colour.
    const QColor outside = image.pixelColor(x, top - 6);
    EXPECT_FALSE(isBluish(outside) && outside.lightness() > 200) << outside.name().toStdString();
}

TEST_F(ChartPaintingTest, BackwardCurvesOnlyWhenShown)
{
    gather();
    const QRect upper = geometry().upperPane().toRect().adjusted(2, 2, -2, -2);
    const QRect lower = geometry().lowerPane().toRect().adjusted(2, 2, -2, -2);
    const QImage forwardsOnly = paint();
    EXPECT_GT(count(forwardsOnly, upper, isBluish), 200);
    EXPECT_EQ(count(forwardsOnly, upper, isOrangish), 0);
    EXPECT_EQ(count(forwardsOnly, lower, isOrangish), 0);
    content.backwardShown = true;
    const QImage both = paint();
    EXPECT_GT(count(both, upper, isOrangish), 200);
    EXPECT_GT(count(both, lower, isOrangish), 200);
}

TEST_F(ChartPaintingTest, TheSpanInViewIsShadedInBothPanes)
{
    gather();
    const ChartGeometry g = geometry();
    const uint32_t first = content.tokenTotal() * 3 / 10, last = first + 40;
    const int x = static_cast<int>(g.x((first + last) / 2.0));
    // Near the top of each pane, above the curves.
    const int upperY = static_cast<int>(g.upperPane().top()) + 3;
    const int lowerY = static_cast<int>(g.lowerPane().top()) + 3;
    const QImage plain = paint();
    EXPECT_EQ(plain.pixelColor(x, upperY), QColor(Qt::white));
    content.viewSpan = std::pair(first, last);
    const QImage shaded = paint();
    // Yellow over the pane's own colour: less blue, as much red.
    for (const int y : {upperY, lowerY}) {
        const QColor before = plain.pixelColor(x, y), after = shaded.pixelColor(x, y);
        EXPECT_TRUE(after.blue() + 40 < before.blue() && after.red() >= before.red() - 2)
            << before.name().toStdString() << " became " << after.name().toStdString();
    }
    // A page of a long text is still drawn at least five pixels wide.
    content.viewSpan = std::pair(first, first);
    const QImage narrow = paint();
    const int centre = static_cast<int>(g.x(first));
    EXPECT_NE(narrow.pixelColor(centre, upperY), QColor(Qt::white));
}

// The difference pane's halves take the text's scale: a light tint of its
// faster colour above zero and of its slower colour below.
TEST_F(ChartPaintingTest, TheDifferencePaneIsTintedWithTheTextsScale)
{
    gather();
    const ChartGeometry g = geometry();
    const int x = static_cast<int>(g.x(content.tokenTotal() * 0.3));
    const int aboveZero = static_cast<int>(g.lowerPane().top()) + 3;
    const int belowZero = static_cast<int>(g.lowerPane().bottom()) - 3;
    ASSERT_LT(g.yOfDifference(0), belowZero);
    ASSERT_GT(g.yOfDifference(0), aboveZero);
    // 32/255 of the colour over white; 96/255 for the greys, whose tints
    // would otherwise differ by some 13 levels.
    const auto tintOf = [](Colour colour, ColourScale scale) {
        const int share = scale == ColourScale::Greys ? 96 : 32;
        const auto channel = [&](int bits) {
            return 255 - (255 - static_cast<int>(colour >> bits & 0xFF)) * share / 255;
        };
        return QColor(channel(0), channel(8), channel(16));
    };
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
               std::abs(a.blue() - b.blue()) <= 2;
    };
    for (const ColourScaleNames& scale : kColourScales) {
        content.scale = scale.scale;
        const QImage image = paint();
        const ScaleAnchors anchors = AnchorsOf(scale.scale);
        const QColor above = image.pixelColor(x, aboveZero);
        const QColor below = image.pixelColor(x, belowZero);
        EXPECT_PRED2(near, above, tintOf(anchors.fastest, scale.scale)) << scale.name;
        EXPECT_PRED2(near, below, tintOf(anchors.slowest, scale.scale)) << scale.name;
        // The two halves, and so the key's "faster" and "slower", differ visibly.
        EXPECT_GE(std::hypot(above.red() - below.red(), above.green() - below.green(),
                             above.blue() - below.blue()),
                  35)
            << scale.name;
    }
}

TEST_F(ChartPaintingTest, TooFewTokensGiveAnEmptyFrameWithANote)
{
    for (const auto& [text, note] :
         {std::pair(std::u16string(u"... 123 ..."), "No tokens to chart"),
          std::pair(std::u16string(u"alone"), "One token only")}) {
        Analysis small = analysed(text);
        content.analysis = &small;
        gather();
        EXPECT_FALSE(content.chartable());
        EXPECT_TRUE(EmptyChartNote(content).startsWith(QString::fromLatin1(note)));
        const QImage image = paint(); // frames and the note, no curves
        EXPECT_EQ(count(image, geometry().upperPane().toRect().adjusted(2, 2, -2, -2), isBluish),
                  0);
    }
    content.analysis = &analysis;
    gather();
    EXPECT_TRUE(content.chartable());
    EXPECT_TRUE(EmptyChartNote(content).isEmpty());
    // A text not yet processed asks for Process, whatever analysis is at hand.
    for (const Analysis* at : std::initializer_list<const Analysis*>{nullptr, &analysis}) {
        content.analysis = at;
        content.awaitingProcess = true;
        EXPECT_FALSE(content.chartable());
        EXPECT_EQ(EmptyChartNote(content),
                  QStringLiteral("Press Process (F9) to chart this text."));
    }
    content.awaitingProcess = false;
    content.analysis = &analysis;
}

} // namespace
} // namespace quorvel
