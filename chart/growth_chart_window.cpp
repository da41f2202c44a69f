/*
 * Builds the "Vocabulary growth" window around a GrowthChart: a readout label follows the chart's
 * tokenHovered signal, and two buttons save the chart as PNG or SVG and the growth table as CSV.
 * Saving asks for a file name through askName_ and reports failures through reportError_; tests
 * can replace both, and the chart's failed signal goes to the same report. Each save renders or
 * computes into memory first, then hands the bytes to output::writeWholeFile. A failed PNG
 * encoding throws before any file is touched.
 */
#include "chart/growth_chart_window.h"

#include "analysis/growth_table.h"
#include "chart/chart_painting.h"
#include "chart/growth_chart.h"
#include "output/file_write_error.h"
#include "output/growth_table_text.h"
#include "output/whole_file.h"
#include "view_model/growth_chart_data.h"
#include "view_model/shown_number.h"
#include "view_model/shown_token.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <algorithm>
#include <new>
#include <thread>

namespace quorvel {

namespace {

QString figures(const QString& direction, uint32_t observed, double expected, double sd,
                std::optional<double> z)
{
    // Every figure is shown to two places through ShownNumber; a missing z shows as an en dash.
    const auto shown = [](double value) { return QString::fromStdString(ShownNumber(value, 2)); };
    return QStringLiteral("%1: observed %2, expected %3, SD %4, z %5")
        .arg(direction)
        .arg(observed)
        .arg(shown(expected), shown(sd), z ? shown(*z) : QStringLiteral("\u2013"));
}

// The name the file system knows the file by.
std::string localName(const QString& fileName)
{
    return QFile::encodeName(fileName).toStdString();
}

// Writes the bytes whole, and synced to the disk as a document is.
void saveWholly(const QString& fileName, std::string_view bytes)
{
    output::writeWholeFile(localName(fileName), bytes, output::WholeFile::Sync::BeforeReplacing);
}

// Passed through tr() where it is used; the readout shows it whenever the pointer is off the
// panes.
constexpr auto kHint =
    "Point at the chart to read a token's figures; click to show it in the text.";

} // namespace

QString GrowthReadout(const Analysis& analysis, uint32_t index, bool backwardShown)
{
    const TokenGrowth growth = GrowthOfToken(analysis, index);
    QString text = QStringLiteral("Token %1 \u201c%2\u201d \u2014 ")
                       .arg(index)
                       .arg(QString::fromStdU16String(ShownToken(analysis.tokens().string(index))));
    text += figures(QStringLiteral("forwards"), growth.observed, growth.expected, growth.sd,
                    growth.z());
    // The backward figures follow a semicolon only when the chart draws the backward curves, so
    // the readout matches what is shown.
    if (backwardShown)
        text += QStringLiteral("; ") + figures(QStringLiteral("backwards"), growth.observedBackward,
                                               growth.expectedBackward, growth.sdBackward,
                                               growth.zBackward());
    return text;
}

GrowthChartWindow::GrowthChartWindow(const Analysis& analysis, QWidget* parent)
    : QWidget(parent, Qt::Window), analysis_(analysis), chart_(new GrowthChart(analysis, this)),
      readout_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Vocabulary growth"));
    readout_->setTextFormat(Qt::PlainText);
    readout_->setText(tr(kHint));
    readout_->setMinimumWidth(1); // long readouts must not widen the window
    readout_->setWordWrap(true);  // both directions' figures fit on two lines
    auto* saveChartButton = new QPushButton(tr("Save chart..."), this);
    auto* saveDataButton = new QPushButton(tr("Save data..."), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(readout_, 1);
    buttons->addWidget(saveChartButton);
    buttons->addWidget(saveDataButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(chart_, 1);
    layout->addLayout(buttons);

    // The defaults are a save dialog and a critical message box; setSaveNameQuestion and
    // setErrorReport replace them.
    askName_ = [this](const QString& caption, const QString& filter) {
        return QFileDialog::getSaveFileName(this, caption, QString(), filter);
    };
    reportError_ = [this](const QString& text) {
        QMessageBox::critical(this, windowTitle(), text);
    };
    // Chart failures go through reportError_ as well, so a replaced report receives them too.
    connect(chart_, &GrowthChart::failed, this,
            [this](const QString& text) { reportError_(text); });
    connect(saveChartButton, &QPushButton::clicked, this, &GrowthChartWindow::saveChart);
    connect(saveDataButton, &QPushButton::clicked, this, &GrowthChartWindow::saveData);
    connect(chart_, &GrowthChart::tokenHovered, this, &GrowthChartWindow::showToken);
}

void GrowthChartWindow::showToken(qint64 index)
{
    // -1 means the pointer left the panes. An index at or past the current token count cannot be
    // read out either, so both cases restore the hint.
    if (index < 0 || static_cast<std::size_t>(index) >= analysis_.tokens().size()) {
        readout_->setText(tr(kHint));
        return;
    }
    try {
        readout_->setText(GrowthReadout(analysis_, static_cast<uint32_t>(index),
                                        chart_->content().backwardShown));
    } catch (const std::bad_alloc&) {
        // Hovering fires constantly, so a lack of memory is shown in the readout line rather than
        // in a dialog.
        readout_->setText(tr("There is not enough memory to read out this token."));
    }
}

void GrowthChartWindow::saveChart()
{
    QString fileName = askName_(tr("Save chart"), tr("PNG image (*.png);;SVG drawing (*.svg)"));
    if (fileName.isEmpty())
        return;
    // Any other ending gets .png, so "chart.jpg" is saved as PNG under "chart.jpg.png".
    if (!fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) &&
        !fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".png");
    try {
        writeChart(fileName);
    } catch (const output::FileWriteError& e) {
        reportError_(QString::fromStdString(e.what()));
    }
}

void GrowthChartWindow::saveData()
{
    QString fileName = askName_(tr("Save data"), tr("CSV table (*.csv)"));
    if (fileName.isEmpty())
        return;
    // "table" becomes "table.csv"; any name that already holds a dot, such as "table.txt", is kept
    // as given.
    if (!fileName.contains(QLatin1Char('.')))
        fileName += QStringLiteral(".csv");
    try {
        writeData(fileName);
    } catch (const output::FileWriteError& e) {
        reportError_(QString::fromStdString(e.what()));
    } catch (const std::bad_alloc&) {
        reportError_(
            tr("Cannot save '%1': there is not enough memory to compute the table").arg(fileName));
    }
}

void GrowthChartWindow::writeChart(const QString& fileName) const
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    // Both formats use the chart's current logical size.
    const QSize size = chart_->size();
    if (fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QStringLiteral("Vocabulary growth"));
        // The painter ends with this branch, so the SVG is complete in the buffer before its bytes
        // are read below.
        QPainter painter(&svg);
        painter.setFont(chart_->font());
        PaintGrowthChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), chart_->content());
    } else {
        // The pixel ratio is at least 2, so an 800×500 chart saved from a 1× screen becomes a
        // 1600×1000 PNG.
        const QImage image = chart_->picture(size, std::max<qreal>(2, devicePixelRatioF()));
        if (!image.save(&bytes, "PNG"))
            throw output::FileWriteError(output::FileWriteError::Step::Save, localName(fileName),
                                         "the picture could not be written");
    }
    const QByteArray& data = bytes.data();
    saveWholly(fileName, std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
}

void GrowthChartWindow::writeData(const QString& fileName) const
{
    const std::vector<GrowthRow> rows =
        GrowthTable(analysis_, kTablePoints, std::max(1u, std::thread::hardware_concurrency()));
    std::string text;
    output::appendGrowthTable(text, rows, output::TableKind::Csv);
    saveWholly(fileName, text);
}

} // namespace quorvel
