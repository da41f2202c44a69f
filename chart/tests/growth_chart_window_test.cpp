/*
 * Drives a shown GrowthChartWindow over a 3000-word analysis. It checks that clicks and hovers map
 * to tokens and to the readout text, and that the columns are recut once a resize settles. It also
 * checks the exported PNG against the on-screen picture, the SVG view box, and that saved data
 * matches the command-line growth table. Save names come from a replaceable question, and errors
 * go to a collecting callback, so no dialogs appear.
 */
#include "chart/chart_geometry.h"
#include "chart/growth_chart.h"
#include "chart/growth_chart_window.h"
#include "cli/growth_command.h"
#include "output/file_write_error.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace quorvel {
namespace {

std::u16string wordsText(int words)
{
    // ASCII only, so that the same text is easily written to a file.
    std::u16string text;
    for (int i = 0; i < words; ++i) {
        // The word index is (i*13) % (3 + i/5), so the pool of possible words widens slowly. For
        // example, i = 27 gives 351 % 8 = 7, which is written "wh". Index 0 is written as "w"
        // alone. Letters go lowest base-26 digit first.
        const int word = (i * 13) % (3 + i / 5);
        text.append(u"w");
        for (int w = word; w > 0; w /= 26)
            text.push_back(static_cast<char16_t>(u'a' + w % 26));
        text.append(u" ");
    }
    return text;
}

class GrowthChartWindowTest : public ::testing::Test
{
protected:
    // The window is built on the still-empty analysis. The chart is told of the change only after
    // segmentation, type counting and the model are done.
    GrowthChartWindowTest() : window(analysis, nullptr)
    {
        analysis.segment(wordsText(3000), InputFormat::StandardText);
        analysis.countTypes();
        analysis.computeModel();
        window.resize(900, 560);
        window.show();
        window.chart()->analysisChanged();
        // Errors are collected rather than shown, so tests can compare the exact messages.
        window.setErrorReport([this](const QString& text) { errors << text; });
    }

    Analysis analysis;
    GrowthChartWindow window;
    QStringList errors;
    QTemporaryDir folder;
};

TEST_F(GrowthChartWindowTest, ClicksAndHoversNameTheTokenUnderThePointer)
{
    GrowthChart* chart = window.chart();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vocabulary growth"));
    QSignalSpy clicked(chart, &GrowthChart::tokenClicked);
    const uint32_t n = static_cast<uint32_t>(analysis.tokens().size());
    // Tokens a pixel column apart are told apart up to one column's share.
    const double tokensPerPixel = static_cast<double>(n) / (chart->width() - 60);
    for (const uint32_t token : {0u, n / 4, n / 2, n - 1}) {
        QTest::mouseClick(chart, Qt::LeftButton, {}, chart->pointOfToken(token));
        ASSERT_EQ(clicked.size(), 1);
        const auto got = clicked.takeFirst().at(0).value<uint32_t>();
        EXPECT_LE(std::abs(static_cast<double>(got) - token), tokensPerPixel + 1) << token;
    }
    // Outside the panes a click names nothing.
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(clicked.size(), 0);

    QTest::mouseMove(chart, chart->pointOfToken(n / 2));
    // A move over a pane sets hoveredToken; the move to (2, 2) below clears it again.
    ASSERT_TRUE(chart->content().hoveredToken);
    const uint32_t hovered = *chart->content().hoveredToken;
    const QString readout = window.readout()->text();
    EXPECT_TRUE(readout.startsWith(QStringLiteral("Token %1 \u201c").arg(hovered)))
        << readout.toStdString();
    // The readout's observed value is the token record's typesSoFar. Backward figures are absent
    // because backward curves are not shown here.
    EXPECT_TRUE(readout.contains(
        QStringLiteral("observed %1,").arg(analysis.tokens().record(hovered).typesSoFar)));
    EXPECT_TRUE(readout.contains(QStringLiteral(" z ")));
    EXPECT_FALSE(readout.contains(QStringLiteral("backwards")));
    QTest::mouseMove(chart, QPoint(2, 2));
    EXPECT_FALSE(chart->content().hoveredToken);
    EXPECT_TRUE(window.readout()->text().startsWith(QStringLiteral("Point at the chart")));
}

// While the size changes the last columns keep drawing; once it stands
// still they are cut again for the new width, and the spread gets the points
// a wider chart needs.
TEST_F(GrowthChartWindowTest, AResizeCutsTheColumnsAgainOnceTheSizeStandsStill)
{
    GrowthChart* chart = window.chart();
    const auto n = static_cast<std::size_t>(analysis.tokens().size());
    // This is the plot width between the margins, but never more columns than tokens.
    const auto columnsFor = [&] {
        const int plot = chart->width() - ChartGeometry::kLeftMargin - ChartGeometry::kRightMargin;
        return std::min(static_cast<std::size_t>(plot), n);
    };
    ASSERT_EQ(chart->content().columns.size(), columnsFor());
    for (const int width : {600, 1500}) {
        SCOPED_TRACE(width);
        const std::size_t before = chart->content().columns.size();
        window.resize(width, 560);
        // After processEvents the old columns are still drawn. qWaitFor then polls for up to 3000
        // ms until the columns match the new width.
        QApplication::processEvents();
        ASSERT_NE(columnsFor(), before);
        EXPECT_EQ(chart->content().columns.size(), before) << "not while resizing";
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return chart->content().columns.size() == columnsFor(); }, 3000));
        // The last column ends at n, so the columns cover the whole text. The spread needs at
        // least one point per column plus one.
        EXPECT_EQ(chart->content().columns.back().end, n);
        EXPECT_GE(chart->content().spread.points() - 1, columnsFor());
    }
}

TEST_F(GrowthChartWindowTest, ReadoutOfBothDirections)
{
    // The third argument asks for the backward part too. Observed is printed as an integer;
    // expected, SD and z to two decimals. z() is optional and is dereferenced here because token
    // 100 has a spread.
    const QString text = GrowthReadout(analysis, 100, true);
    const TokenGrowth g = GrowthOfToken(analysis, 100);
    EXPECT_TRUE(text.contains(QStringLiteral("forwards: observed %1, expected %2, SD %3, z %4")
                                  .arg(g.observed)
                                  .arg(g.expected, 0, 'f', 2)
                                  .arg(g.sd, 0, 'f', 2)
                                  .arg(*g.z(), 0, 'f', 2)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("backwards: observed %1,").arg(g.observedBackward)));
    // No spread at the first token: z is not defined there.
    EXPECT_TRUE(GrowthReadout(analysis, 0, false).endsWith(QStringLiteral("z \u2013")));
}

TEST_F(GrowthChartWindowTest, SavesThePictureAsPngAndSvg)
{
    const QString png = folder.filePath(QStringLiteral("chart.png"));
    const QString svg = folder.filePath(QStringLiteral("chart.svg"));
    ASSERT_NO_THROW(window.writeChart(png));
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    // The PNG is rendered at scale 2. It must equal picture(size, 2) pixel for pixel.
    EXPECT_EQ(picture.width(), 2 * window.chart()->width()); // twice the pixels, for print
    // The picture is the chart: the same colours at the same places.
    const QImage shown = window.chart()->picture(window.chart()->size(), 2);
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32),
              shown.convertToFormat(QImage::Format_RGB32));

    ASSERT_NO_THROW(window.writeChart(svg));
    QSvgRenderer drawing(svg);
    EXPECT_TRUE(drawing.isValid());
    // The SVG keeps the chart's own size, not doubled, as its view box.
    EXPECT_EQ(drawing.viewBox(), QRect(QPoint(0, 0), window.chart()->size()));
    // Hidden files are listed too, so a leftover temporary beside the outputs would be caught.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"chart.png", "chart.svg"}))
        << "no temporary file is left";
}

// What `quorvel-cli growth FILE --points 1000 --output csv` writes for the
// text saved as FILE.
std::string toolTableOf(const std::string& file)
{
    // The options match that command line. kTablePoints keeps the window and the tool at the same
    // number of points, and a nonzero return shows the tool's error text.
    cli::GrowthOptions options;
    options.files = {file};
    options.points = GrowthChartWindow::kTablePoints;
    options.output = output::TableKind::Csv;
    std::ostringstream out, err;
    EXPECT_EQ(cli::runGrowth(options, out, err), 0) << err.str();
    return out.str();
}

// Save data writes exactly the tool's table, under names that need escaping
// in a table too.
TEST_F(GrowthChartWindowTest, SavedDataIsTheToolsTable)
{
    const QByteArray text = QString::fromStdU16String(wordsText(3000)).toUtf8();
    for (const std::string name : {"tab\there", "back\\slash", "quote\"d", "new\nline"}) {
        SCOPED_TRACE(name);
        const std::string stem = folder.path().toStdString() + "/" + name;
        // Binary mode writes the UTF-8 bytes unchanged, so the tool reads the very text the window
        // analysed.
        std::ofstream(stem + ".txt", std::ios::binary) << text.toStdString();
        const QString saved = QString::fromStdString(stem + ".csv");
        ASSERT_NO_THROW(window.writeData(saved));
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string written = file.readAll().toStdString();
        EXPECT_EQ(written, toolTableOf(stem + ".txt"));
        // The header row lists step, observed, observed_backward, expected and sd.
        EXPECT_TRUE(written.starts_with("s,observed,observed_backward,expected,sd\n"));
    }
}

TEST_F(GrowthChartWindowTest, SaveCommandsAddTheEndingAndReportFailures)
{
    // The question returns a name with no ending. saveChart adds ".png" and saveData adds ".csv".
    window.setSaveNameQuestion([this](const QString&, const QString&) {
        return folder.filePath(QStringLiteral("picture"));
    });
    window.saveChart();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("picture.png"))));
    window.setSaveNameQuestion([this](const QString&, const QString&) {
        return folder.filePath(QStringLiteral("table"));
    });
    window.saveData();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("table.csv"))));
    EXPECT_TRUE(errors.isEmpty());

    // A folder that does not exist: one error each, naming the file, and
    // nothing written.
    const QString missing = folder.filePath(QStringLiteral("no/such/folder/chart.svg"));
    window.setSaveNameQuestion([&](const QString&, const QString&) { return missing; });
    window.saveChart();
    window.saveData();
    // Each of the two saves reports once, with the same text and the same full path.
    const QString reason = QStringLiteral("Cannot create '%1': No such file or directory");
    EXPECT_EQ(errors, QStringList({reason.arg(missing), reason.arg(missing)}));
    EXPECT_FALSE(QFile::exists(missing));

    // Cancelled: nothing happens.
    window.setSaveNameQuestion([](const QString&, const QString&) { return QString(); });
    // An empty name counts as cancelling. No file is written and no new error is added, so the
    // count stays at 2.
    window.saveChart();
    window.saveData();
    EXPECT_EQ(errors.size(), 2);
}

} // namespace
} // namespace quorvel
