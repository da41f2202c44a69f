/*
 * Implements the Statistics window. It builds four parameter boxes from the IndexParameters
 * defaults, a one-column table with one row for each index column after the first, and a Copy
 * button. A change to any box, a call to setParameters and a call to analysisChanged all lead to
 * recompute. recompute computes the indices from the analysis tokens and the box values, stores
 * them in indices_, and showValues then writes the cells. tableText formats the same indices_ with
 * fileName_ as tab-separated values, and copy puts that text on the clipboard. analysis_ is a
 * reference, so the Analysis must outlive the window.
 */
#include "statistics/statistics_window.h"

#include "analysis/analysis.h"
#include "output/index_row.h"

#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>

namespace quorvel {

namespace {

// The largest window, segment or number of draws the boxes take.
constexpr int kLargestCount = 1'000'000'000;

// QSpinBox keeps the value inside 1..kLargestCount, so a value outside that range shows as the
// nearest bound.
QSpinBox* countBox(uint32_t value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(1, kLargestCount);
    box->setValue(static_cast<int>(value));
    return box;
}

// The value at `position` of IndexValues as the tool writes it.
QString valueText(std::size_t position, double value)
{
    // The cell uses the tool's own formatter, so the window shows the same text as the copied row.
    std::string text;
    output::appendIndexValue(text, position, value);
    return QString::fromStdString(text);
}

} // namespace

StatisticsWindow::StatisticsWindow(const Analysis& analysis, QWidget* parent)
    : QWidget(parent, Qt::Window), analysis_(analysis)
{
    setWindowTitle(QStringLiteral("Statistics"));
    const IndexParameters defaults;
    windowBox = countBox(defaults.window, this);
    segmentBox = countBox(defaults.segment, this);
    drawsBox = countBox(defaults.draws, this);
    thresholdBox = new QDoubleSpinBox(this);
    thresholdBox->setDecimals(4);
    // The threshold is limited to 0.0001..0.9999 with four decimals.
    thresholdBox->setRange(0.0001, 0.9999);
    thresholdBox->setSingleStep(0.01);
    thresholdBox->setValue(defaults.threshold);
    windowBox->setToolTip(tr("MATTR: tokens in each moving window"));
    segmentBox->setToolTip(tr("MSTTR: tokens in each segment"));
    thresholdBox->setToolTip(tr("MTLD: the type-token ratio at which a factor ends"));
    drawsBox->setToolTip(tr("HD-D: tokens drawn"));

    auto* form = new QFormLayout;
    form->addRow(tr("MATTR window"), windowBox);
    form->addRow(tr("MSTTR segment"), segmentBox);
    form->addRow(tr("MTLD threshold"), thresholdBox);
    form->addRow(tr("HD-D draws"), drawsBox);

    // Row i shows kIndexColumns[i + 1], because column 0 has no row.
    table = new QTableWidget(static_cast<int>(kIndexColumns.size()) - 1, 1, this);
    table->setHorizontalHeaderLabels({tr("Value")});
    QStringList names;
    for (std::size_t i = 1; i < kIndexColumns.size(); ++i)
        names << QString::fromLatin1(kIndexColumns[i].data(),
                                     static_cast<qsizetype>(kIndexColumns[i].size()));
    table->setVerticalHeaderLabels(names);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* copyButton = new QPushButton(tr("Copy"), this);
    copyButton->setToolTip(tr("Copies the header and this text's row as tab-separated values"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copyButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(table, 1);
    layout->addLayout(buttons);
    resize(320, 600);

    // The signals are connected only after the initial values are set, so construction does not
    // recompute once per box. The single recompute below fills the table.
    for (QSpinBox* box : {windowBox, segmentBox, drawsBox})
        connect(box, &QSpinBox::valueChanged, this, [this] { recompute(); });
    connect(thresholdBox, &QDoubleSpinBox::valueChanged, this, [this] { recompute(); });
    connect(copyButton, &QPushButton::clicked, this, [this] { copy(); });
    recompute();
}

IndexParameters StatisticsWindow::parameters() const
{
    IndexParameters p;
    p.window = static_cast<uint32_t>(windowBox->value());
    p.segment = static_cast<uint32_t>(segmentBox->value());
    p.threshold = thresholdBox->value();
    p.draws = static_cast<uint32_t>(drawsBox->value());
    return p;
}

void StatisticsWindow::setParameters(const IndexParameters& parameters)
{
    // While the four values are set, their signals are blocked. This gives one recompute on the
    // final parameters instead of up to four on a mix of old and new ones.
    const QSignalBlocker blockWindow(windowBox), blockSegment(segmentBox),
        blockThreshold(thresholdBox), blockDraws(drawsBox);
    windowBox->setValue(static_cast<int>(parameters.window));
    segmentBox->setValue(static_cast<int>(parameters.segment));
    thresholdBox->setValue(parameters.threshold);
    drawsBox->setValue(static_cast<int>(parameters.draws));
    recompute();
}

void StatisticsWindow::analysisChanged(const QString& fileName)
{
    fileName_ = fileName;
    recompute();
}

void StatisticsWindow::recompute()
{
    // The result is kept in indices_, so the table, indices() and tableText all use the same
    // values.
    indices_ = ComputeLexicalIndices(analysis_.tokens(), parameters());
    showValues();
}

void StatisticsWindow::showValues()
{
    // An index not defined for the text is an empty optional and gives an empty cell. Items are
    // created the first time they are shown and reused after that.
    const auto values = IndexValues(indices_);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QString text = values[i] ? valueText(i, *values[i]) : QString();
        auto* item = table->item(static_cast<int>(i), 0);
        if (!item) {
            item = new QTableWidgetItem;
            table->setItem(static_cast<int>(i), 0, item);
        }
        item->setText(text);
    }
}

QString StatisticsWindow::tableText() const
{
    std::string text;
    // fileName_ is empty for a typed text and goes into the first field of the row.
    output::appendIndexTable(text, fileName_.toStdString(), indices_, output::TableKind::Tsv);
    return QString::fromStdString(text);
}

void StatisticsWindow::copy() const
{
    QApplication::clipboard()->setText(tableText());
}

} // namespace quorvel
