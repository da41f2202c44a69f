// A user's session with the real program on an X server: paste a text, press
// F9, read the colours and the strip, change the lag, tick Backwards, jump by
// the strip, save as RTF. Every check reads the screen's pixels.
#include "app/quorvel_app.h"
#include "chart/chart_geometry.h"
#include "chart/growth_chart.h"
#include "chart/growth_chart_window.h"
#include "rtf/rtf_reader.h"
#include "view_model/growth_chart_data.h"
#include "window/colour_key.h"
#include "window/find_dialog.h"
#include "window/orientation_strip.h"
#include "window/tests/window_driver.h"
#include "window/text_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace quorvel {
namespace {

// Three paragraphs of made-up words, nearly all different, then three of a
// short sentence said over and over: the vocabulary rises fast in the first
// half and hardly at all in the second.
QString twoHalves(int* secondHalfStart)
{
    uint32_t seed = 7;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    QStringList paragraphs;
    for (int p = 0; p < 3; ++p) {
        QStringList words;
        for (int w = 0; w < 60; ++w) {
            QString word;
            for (int n = 3 + static_cast<int>(next() % 6); n > 0; --n)
                word += QChar(u'a' + static_cast<char16_t>(next() % 26));
            words << word;
        }
        paragraphs << words.join(u' ');
    }
    *secondHalfStart = static_cast<int>(paragraphs.join(u'\n').size()) + 1;
    const QString sentence = QStringLiteral("the cat sat on the mat and the dog sat on the cat");
    for (int p = 0; p < 3; ++p)
        paragraphs << QStringList(5, sentence).join(u' ');
    return paragraphs.join(u'\n');
}

bool isGreenish(QColor c)
{
    return c.green() > c.red() + 25 && c.green() > c.blue() + 25;
}

bool isReddish(QColor c)
{
    return c.red() > c.green() + 25 && c.red() > c.blue() + 25;
}

bool isBlack(QColor c)
{
    return c.red() < 20 && c.green() < 20 && c.blue() < 20;
}

struct Tints
{
    int green = 0;
    int red = 0;
};

// Each scenario starts as on the first run: the settings the last one left
// are cleared before the program reads them.
struct FreshSettings
{
    FreshSettings() { ProgramSettings()->clear(); }
};

class ScenarioTest : public ::testing::Test
{
protected:
    ScenarioTest() : app(QStringList{QStringLiteral("quorvel")}), w(app.mainWindow)
    {
        QDir().mkpath(QStringLiteral(QUORVEL_SCREENSHOTS));
        w.move(20, 20);
        w.resize(900, 700);
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(200);
    }

    // The window as the X server shows it, kept as a PNG in the build folder.
    QImage screenshot(const QString& name)
    {
        QTest::qWait(150);
        QApplication::processEvents();
        const QImage image = w.screen()->grabWindow(w.winId()).toImage();
        image.save(QStringLiteral(QUORVEL_SCREENSHOTS "/%1.png").arg(name));
        return image;
    }

    // The background tints of the view's pixels between two text positions.
    Tints tintsBetween(const QImage& image, int from, int to)
    {
        QTextCursor cursor(driver.text().document());
        cursor.setPosition(from);
        const int top = driver.text().cursorRect(cursor).top();
        cursor.setPosition(to);
        const int bottom = driver.text().cursorRect(cursor).bottom();
        QWidget* viewport = driver.text().viewport();
        Tints tints;
        const qreal ratio = image.devicePixelRatio();
        for (int y = std::max(top, 0); y <= std::min(bottom, viewport->height() - 1); ++y)
            for (int x = 2; x < viewport->width() - 2; x += 2) {
                const QPoint at = viewport->mapTo(&w, QPoint(x, y)) * ratio;
                const QColor c = image.pixelColor(at);
                tints.green += isGreenish(c);
                tints.red += isReddish(c);
            }
        return tints;
    }

    QColor stripPixel(const QImage& image, int row)
    {
        return image.pixelColor(driver.strip().mapTo(&w, QPoint(10, row)) *
                                image.devicePixelRatio());
    }

    int changedViewPixels(const QImage& a, const QImage& b)
    {
        int changed = 0;
        const QRect view(driver.text().mapTo(&w, QPoint(0, 0)), driver.text().size());
        for (int y = view.top(); y < view.bottom(); y += 2)
            for (int x = view.left(); x < view.right(); x += 2)
                changed += a.pixel(x, y) != b.pixel(x, y);
        return changed;
    }

    // Answers the next file dialog with `fileName`, typed into its name
    // field as a user does, then Save.
    void answerSaveDialog(const QString& fileName)
    {
        answer_.disconnect();
        QObject::connect(&answer_, &QTimer::timeout, [this, fileName] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                answer_.stop();
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->setText(fileName);
                auto* buttons = dialog->findChild<QDialogButtonBox*>();
                ASSERT_NE(buttons, nullptr);
                QTest::mouseClick(static_cast<QWidget*>(buttons->button(QDialogButtonBox::Save)),
                                  Qt::LeftButton);
            }
        });
        answer_.start(100);
    }

    QTemporaryDir folder;
    FreshSettings freshSettings;
    QuorvelApp app;
    MainWindow& w;
    const WindowDriver driver{w};

private:
    QTimer answer_;
};

TEST_F(ScenarioTest, ColoursStripLagDirectionJumpAndSave)
{
    // Paste the text and press F9.
    int secondHalf = 0;
    const QString text = twoHalves(&secondHalf);
    QGuiApplication::clipboard()->setText(text);
    QTest::mouseClick(driver.text().viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::keyClick(&driver.text(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(driver.text().toPlainText(), text);
    QTest::keyClick(&driver.text(), Qt::Key_F9);
    ASSERT_FALSE(driver.model().analysis().tokens().empty()) << "F9 ran Process";

    // The fast half green, the slow half red.
    const QImage processed = screenshot(QStringLiteral("1-processed"));
    const Tints first = tintsBetween(processed, 0, secondHalf - 2);
    const Tints second = tintsBetween(processed, secondHalf + 60, static_cast<int>(text.size()));
    EXPECT_GT(first.green, 2000);
    EXPECT_GT(first.green, 10 * first.red);
    EXPECT_GT(second.red, 2000);
    EXPECT_GT(second.red, 10 * second.green);

    // The strip: green above red, and two black markers.
    const int rows = driver.strip().height();
    ASSERT_GT(rows, 100);
    int blackRows = 0, greenTop = 0, redBottom = 0;
    for (int row = 0; row < rows; ++row) {
        const QColor c = stripPixel(processed, row);
        blackRows += isBlack(c);
        greenTop += row < rows / 3 && isGreenish(c);
        redBottom += row > 2 * rows / 3 && isReddish(c);
    }
    EXPECT_EQ(blackRows, 2);
    EXPECT_GT(greenTop, rows / 4);
    EXPECT_GT(redBottom, rows / 4);

    // A new lag, typed and entered, colours anew.
    QTest::mouseClick(&driver.lagEdit(), Qt::LeftButton);
    driver.lagEdit().selectAll();
    QTest::keyClicks(&driver.lagEdit(), QStringLiteral("40"));
    QTest::keyClick(&driver.lagEdit(), Qt::Key_Return);
    const QImage relagged = screenshot(QStringLiteral("2-lag-40"));
    EXPECT_GT(changedViewPixels(processed, relagged), 1000);

    // Both directions colour anew again.
    QTest::mouseClick(&driver.backwardsBox(), Qt::LeftButton);
    ASSERT_TRUE(driver.backwardsBox().isChecked());
    const QImage both = screenshot(QStringLiteral("3-both-directions"));
    EXPECT_GT(changedViewPixels(relagged, both), 1000);

    // In a window as low as it goes the text no longer fits; the strip's
    // bottom row takes the view to the end.
    const int lower = std::max(170, w.minimumSizeHint().height());
    w.resize(900, lower);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.height() == lower; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return static_cast<int>(driver.model().stripRows().size()) == driver.strip().height();
        },
        3000))
        << "rebuilt";
    QScrollBar* bar = driver.text().verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    ASSERT_EQ(bar->value(), 0);
    QTest::mouseClick(&driver.strip(), Qt::LeftButton, {}, QPoint(10, driver.strip().height() - 1));
    EXPECT_GT(bar->value(), bar->maximum() / 2);
    const TokenRecord& lastToken =
        driver.model().analysis().tokens().record(driver.model().analysis().tokens().size() - 1);
    EXPECT_GE(driver.model().visibleRange().last, static_cast<int32_t>(lastToken.position))
        << "the end is in view";
    const QImage jumped = screenshot(QStringLiteral("4-jumped-to-the-end"));
    EXPECT_GT(driver.model().firstMarker(), driver.strip().height() / 3);
    EXPECT_TRUE(isBlack(stripPixel(jumped, driver.model().firstMarker())));
    EXPECT_TRUE(isBlack(stripPixel(jumped, driver.model().secondMarker())));
    EXPECT_FALSE(isBlack(stripPixel(jumped, 0))) << "the old marker is gone";

    // Save As through the real dialog, and read the file back.
    const QString saved = folder.filePath(QStringLiteral("coloured.rtf"));
    answerSaveDialog(saved);
    QTest::mouseClick(driver.buttonOf("saveAsAction"), Qt::LeftButton);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const rtf::Document document = rtf::ReadRtf(file.readAll().toStdString());
    std::u16string read;
    int greenRuns = 0, redRuns = 0;
    for (const rtf::Run& run : document.runs) {
        read += run.text;
        if (run.format.background) {
            const QColor c = QColor::fromRgb(*run.format.background);
            greenRuns += isGreenish(c);
            redRuns += isReddish(c);
        }
    }
    EXPECT_EQ(QString::fromStdU16String(read), text);
    EXPECT_GT(greenRuns, 10);
    EXPECT_GT(redRuns, 10);
}

// The share of the view's pixel rows, every other one, that show a tinted
// background somewhere: near 1 on a coloured page, 0 on a white one.
double tintedShare(const QImage& image, const QWidget* viewport, const QWidget* window)
{
    int rows = 0, tinted = 0;
    const qreal ratio = image.devicePixelRatio();
    for (int y = 2; y < viewport->height() - 2; y += 2) {
        ++rows;
        for (int x = 2; x < viewport->width() - 2; x += 3) {
            // Pale tints count: the metric fades towards the end of a text.
            const QColor c = image.pixelColor(viewport->mapTo(window, QPoint(x, y)) * ratio);
            if (std::abs(c.red() - c.green()) > 6 || std::abs(c.green() - c.blue()) > 6) {
                ++tinted;
                break;
            }
        }
    }
    return rows ? static_cast<double>(tinted) / rows : 0.0;
}

TEST_F(ScenarioTest, ReadingALongTextByKeysWheelAndFind)
{
    // Genesis, opened and processed: long enough to be coloured as it is read.
    w.openFile(QStringLiteral(QUORVEL_DATA_DIR "/genesis-kjv.txt"));
    QTest::mouseClick(driver.text().viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::keyClick(&driver.text(), Qt::Key_F9);
    ASSERT_GT(driver.model().analysis().tokens().size(), 30000u);
    ASSERT_FALSE(driver.model().wholeTextColoured());
    const auto settled = [this] {
        QTest::qWait(MainWindow::kViewSettleMs / 2);
        return QTest::qWaitFor([this] { return !driver.timer("viewSettled").isActive(); }, 3000);
    };
    ASSERT_TRUE(settled());
    EXPECT_GT(tintedShare(screenshot(QStringLiteral("5-genesis")), driver.text().viewport(), &w),
              0.8);

    // Paging by keys and turning the wheel: each new page is coloured once
    // the view rests, and the markers go with it.
    struct Move
    {
        const char* name;
        std::function<void()> act;
    };
    const auto wheel = [this] {
        QWidget* viewport = driver.text().viewport();
        const QPoint at(100, 100);
        for (int turn = 0; turn < 6; ++turn) {
            QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &event);
        }
    };
    const Move moves[] = {
        {"6-page-down", [this] { QTest::keyClick(&driver.text(), Qt::Key_PageDown); }},
        {"7-three-pages-down",
         [this] {
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(&driver.text(), Qt::Key_PageDown);
         }},
        {"8-wheel", wheel},
        {"9-ctrl-end",
         [this] { QTest::keyClick(&driver.text(), Qt::Key_End, Qt::ControlModifier); }},
        {"10-page-up", [this] { QTest::keyClick(&driver.text(), Qt::Key_PageUp); }},
    };
    for (const Move& move : moves) {
        const int32_t markerBefore = driver.model().firstMarker();
        move.act();
        ASSERT_TRUE(settled()) << move.name;
        const QImage image = screenshot(QString::fromLatin1(move.name));
        EXPECT_GT(tintedShare(image, driver.text().viewport(), &w), 0.8) << move.name;
        EXPECT_NE(driver.model().firstMarker(), markerBefore) << move.name;
        EXPECT_TRUE(isBlack(stripPixel(image, driver.model().firstMarker()))) << move.name;
        EXPECT_TRUE(isBlack(stripPixel(image, driver.model().secondMarker()))) << move.name;
    }

    // Find Next walks every occurrence, down and then up, each in view.
    const QString genesis = driver.text().document()->toRawText();
    std::vector<int> expected;
    for (QRegularExpressionMatchIterator it =
             QRegularExpression(QStringLiteral("\\bAbraham\\b")).globalMatch(genesis);
         it.hasNext();)
        expected.push_back(static_cast<int>(it.next().capturedStart()));
    ASSERT_GT(expected.size(), 100u);
    QTest::keyClick(&driver.text(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&driver.text(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&driver.findDialog()));
    QTest::keyClicks(&driver.findControl<QLineEdit>("findWhatEdit"), QStringLiteral("Abraham"));
    QTest::mouseClick(&driver.findControl<QCheckBox>("wholeWordBox"), Qt::LeftButton);
    QTest::mouseClick(&driver.findControl<QCheckBox>("matchCaseBox"), Qt::LeftButton);
    const auto walk = [&](const char* direction) {
        QTest::mouseClick(&driver.findControl<QRadioButton>(direction), Qt::LeftButton);
        std::vector<int> found;
        while (found.size() <= expected.size()) {
            QTest::mouseClick(&driver.findControl<QPushButton>("findNextButton"), Qt::LeftButton);
            if (!driver.findNotice().isEmpty())
                break;
            found.push_back(driver.text().textCursor().selectionStart());
            EXPECT_TRUE(
                driver.text().viewport()->rect().contains(driver.text().cursorRect().center()))
                << "match " << found.size() << " in view";
        }
        return found;
    };
    EXPECT_EQ(walk("downButton"), expected);
    const QImage lastFound = screenshot(QStringLiteral("11-last-abraham"));
    EXPECT_GT(tintedShare(lastFound, driver.text().viewport(), &w), 0.6);
    // Up starts at the selected last match and goes back from there.
    EXPECT_EQ(walk("upButton"), std::vector<int>(expected.rbegin() + 1, expected.rend()));
    QTest::mouseClick(&driver.findControl<QPushButton>("cancelButton"), Qt::LeftButton);

    // Ctrl+C copies the match Find selected; with nothing selected it is
    // Color All. After Color All, typing goes where the user clicked.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::clipboard()->clear();
    QTest::keyClick(&driver.text(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Abraham"));
    EXPECT_FALSE(driver.model().wholeTextColoured());
    QTest::mouseClick(driver.text().viewport(), Qt::LeftButton, {}, QPoint(40, 30));
    const int caret = driver.text().textCursor().position();
    QTest::keyClick(&driver.text(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(driver.model().wholeTextColoured());
    EXPECT_EQ(driver.text().textCursor().position(), caret);
    QTest::keyClicks(&driver.text(), QStringLiteral("QQQ"));
    EXPECT_EQ(driver.text().document()->toRawText(),
              QString(genesis).insert(caret, QStringLiteral("QQQ")));
    screenshot(QStringLiteral("12-typed-after-color-all"));
    driver.text().document()->setModified(false); // leave without the question
}

TEST_F(ScenarioTest, GrowthChartExplainsTheColours)
{
    // Genesis processed, then Growth from the keyboard; the chart opens
    // on the right of a narrower window.
    w.resize(500, 700);
    w.openFile(QStringLiteral(QUORVEL_DATA_DIR "/genesis-kjv.txt"));
    QTest::mouseClick(driver.text().viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::keyClick(&driver.text(), Qt::Key_F9);
    QTest::keyClick(&driver.text(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_NE(driver.chartWindow(), nullptr);
    GrowthChartWindow& chartWindow = *driver.chartWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chartWindow));
    EXPECT_EQ(chartWindow.windowTitle(), QStringLiteral("Vocabulary growth"));
    EXPECT_GE(chartWindow.frameGeometry().left(), w.frameGeometry().right()) << "beside it";
    GrowthChart* chart = chartWindow.chart();
    const uint32_t n = static_cast<uint32_t>(driver.model().analysis().tokens().size());

    // The screen shows both panes: the observed and expected curves above,
    // the band of two standard deviations around zero below.
    QTest::qWait(200);
    const auto grabChart = [&] {
        QTest::qWait(100);
        QApplication::processEvents();
        return chart->screen()->grabWindow(chartWindow.winId()).toImage();
    };
    const QImage shown = grabChart();
    const ChartGeometry geometry(chart->rect(), n, chart->content().typeRange(),
                                 chart->content().differenceRange());
    const auto pixel = [&](const QImage& image, QPointF at) {
        return image.pixelColor(chart->mapTo(&chartWindow, at.toPoint()) *
                                image.devicePixelRatio());
    };
    const auto countIn = [&](const QImage& image, const QRectF& pane, auto test) {
        int found = 0;
        for (double y = pane.top() + 2; y < pane.bottom() - 2; y += 1)
            for (double x = pane.left() + 2; x < pane.right() - 2; x += 2)
                found += test(pixel(image, QPointF(x, y))) ? 1 : 0;
        return found;
    };
    const auto strongBlue = [](QColor c) { return c.blue() > 140 && c.red() < 110; };
    const auto darkGrey = [](QColor c) { return c.lightness() < 70 && !(c.blue() > c.red() + 40); };
    EXPECT_GT(countIn(shown, geometry.upperPane(), strongBlue), 100) << "observed";
    EXPECT_GT(countIn(shown, geometry.upperPane(), darkGrey), 100) << "expected";
    EXPECT_GT(countIn(shown, geometry.lowerPane(), strongBlue), 100) << "observed - expected";
    const uint32_t middle = n / 2;
    const double band = 2 * chart->content().spread.at(middle + 1);
    // The band's blue over each half's tint: bluer than the tint outside it.
    for (const double side : {1.0, -1.0}) {
        const QColor inside =
            pixel(shown, QPointF(geometry.x(middle), geometry.yOfDifference(side * band / 2)));
        const QColor outside =
            pixel(shown, QPointF(geometry.x(middle), geometry.yOfDifference(side * band * 1.5)));
        EXPECT_GT(inside.blue() - inside.red(), outside.blue() - outside.red() + 8)
            << "the band " << (side > 0 ? "above" : "below")
            << " zero: " << inside.name().toStdString() << " over " << outside.name().toStdString();
    }
    shown.save(QStringLiteral(QUORVEL_SCREENSHOTS "/13-growth-chart.png"));

    // A click at two thirds of the chart takes the text there: the caret at
    // the token, the markers and the chart's span on the new view.
    const int markerBefore = driver.model().firstMarker();
    const uint32_t target = n * 2 / 3;
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->pointOfToken(target));
    QTest::qWait(MainWindow::kViewSettleMs * 2);
    const auto caretToken = TokenAtPosition(driver.model().analysis().tokens().records(),
                                            driver.text().textCursor().position());
    EXPECT_LE(std::abs(static_cast<int64_t>(caretToken) - target), int64_t{n / 400 + 2});
    const QImage jumped = screenshot(QStringLiteral("14-jumped-by-the-chart"));
    EXPECT_GT(driver.model().firstMarker(), markerBefore + driver.strip().height() / 3);
    EXPECT_TRUE(isBlack(stripPixel(jumped, driver.model().firstMarker())));
    EXPECT_GT(tintedShare(jumped, driver.text().viewport(), &w), 0.8) << "coloured where it went";
    ASSERT_TRUE(chart->content().viewSpan);
    EXPECT_LE(chart->content().viewSpan->first, caretToken);
    EXPECT_GE(chart->content().viewSpan->second, caretToken);
    const QImage spanShown = grabChart();
    // The span's light fill or its darker edge.
    const auto yellowish = [](QColor c) { return c.red() > 180 && c.blue() < c.green() - 20; };
    const QColor inSpan =
        pixel(spanShown, QPointF(geometry.x(caretToken), geometry.upperPane().top() + 3));
    EXPECT_TRUE(yellowish(inSpan)) << inSpan.name().toStdString();

    // The status bar reads out the token at the caret.
    EXPECT_TRUE(driver.readout().text().startsWith(QStringLiteral("Token %1 ").arg(caretToken)))
        << driver.readout().text().toStdString();

    // Save chart... as PNG and SVG, and Save data... as CSV, through the
    // real dialogs.
    const auto pushButton = [&](const QString& caption) {
        for (auto* button : chartWindow.findChildren<QPushButton*>())
            if (button->text() == caption)
                return button;
        return static_cast<QPushButton*>(nullptr);
    };
    const QString png = folder.filePath(QStringLiteral("growth.png"));
    const QString svg = folder.filePath(QStringLiteral("growth.svg"));
    const QString csv = folder.filePath(QStringLiteral("growth.csv"));
    for (const QString& picture : {png, svg}) {
        answerSaveDialog(picture);
        QTest::mouseClick(pushButton(QStringLiteral("Save chart...")), Qt::LeftButton);
    }
    answerSaveDialog(csv);
    QTest::mouseClick(pushButton(QStringLiteral("Save data...")), Qt::LeftButton);
    EXPECT_FALSE(QImage(png).isNull());
    QFile drawing(svg);
    ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
    EXPECT_TRUE(drawing.readAll().contains("<svg"));
    QFile table(csv);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = table.readAll().split('\n');
    ASSERT_EQ(lines.size(), 1002) << "header, 1,000 sizes, and the last line's end";
    EXPECT_EQ(lines[0], QByteArray("s,observed,observed_backward,expected,sd"));
    EXPECT_TRUE(lines[1000].startsWith(QByteArray::number(n) + ','));

    // For the documentation: both windows side by side, the dialogs gone.
    QTest::qWait(300);
    QApplication::processEvents();
    const QRect both = w.frameGeometry().united(chartWindow.frameGeometry());
    w.screen()
        ->grabWindow(0, both.x(), both.y(), both.width(), both.height())
        .save(QStringLiteral(QUORVEL_SCREENSHOTS "/15-window-and-chart.png"));
}

TEST(StartTest, FileNamedOnTheCommandLineIsOpened)
{
    ProgramSettings()->clear();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("start.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("\xCE\xB1\xCE\xB2 first line\r\nsecond line");
    out.close();
    QuorvelApp program(QStringList{QStringLiteral("quorvel"), file});
    const WindowDriver driver(program.mainWindow);
    EXPECT_TRUE(program.mainWindow.isVisible());
    EXPECT_FALSE(program.infoWindow.isVisible());
    // The window is there before the file: it opens once events run.
    EXPECT_TRUE(driver.text().document()->isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !driver.text().document()->isEmpty(); }));
    EXPECT_EQ(driver.text().toPlainText(), QStringLiteral("\u03B1\u03B2 first line\nsecond line"));
    EXPECT_EQ(program.mainWindow.settings().openDialogFile, file);
    EXPECT_EQ(program.mainWindow.windowTitle(),
              QStringLiteral("start.txt \u2014 Quorvel (Lexamund)"))
        << "Save and Save As take it";
    EXPECT_EQ(program.mainWindow.settings().recentFiles, QStringList(file)) << "a recent file";
    // On disk at once, before the program ends: a program that is killed
    // keeps it too.
    EXPECT_EQ(ProgramSettings()->fileName(),
              QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/quorvel/quorvel.conf");
    const QSettings onDisk(ProgramSettings()->fileName(), QSettings::IniFormat);
    EXPECT_EQ(onDisk.value("recent/files").toStringList(), QStringList(file));
}

TEST(StartTest, SettingsOfTheLastRunAreRestored)
{
    ProgramSettings()->clear();
    {
        QuorvelApp first(QStringList{QStringLiteral("quorvel")});
        MainWindow& w = first.mainWindow;
        const WindowDriver driver(w);
        w.resize(900, 480);
        driver.lagEdit().setText(QStringLiteral("25"));
        driver.click(driver.backwardsBox());
        driver.chooseFormat(InputFormat::UnicodeWords);
        driver.chooseColourScale(ColourScale::Greys);
        w.openFile(QStringLiteral(QUORVEL_DATA_DIR "/genesis-kjv.txt"));
        QApplication::processEvents();
    }
    QuorvelApp second(QStringList{QStringLiteral("quorvel")});
    MainWindow& w = second.mainWindow;
    const WindowDriver driver(w);
    EXPECT_EQ(w.size(), QSize(900, 480));
    EXPECT_EQ(driver.lagEdit().text(), QStringLiteral("25"));
    EXPECT_TRUE(driver.backwardsBox().isChecked());
    EXPECT_TRUE(driver.forwardsBox().isChecked());
    EXPECT_EQ(driver.formatList().currentIndex(), 5);
    EXPECT_EQ(driver.model().colourScale(), ColourScale::Greys);
    EXPECT_EQ(driver.colourKey().scale(), ColourScale::Greys);
    EXPECT_EQ(w.settings().recentFiles,
              QStringList(QStringLiteral(QUORVEL_DATA_DIR "/genesis-kjv.txt")));
}

} // namespace
} // namespace quorvel
