/*
 * Builds the status bar's permanent contents and hands back pointers to them for the caller to
 * connect. A word-wrapping readout on the left takes the spare width, while a column on the right
 * holds the colour scale list above the colour key. All widgets are parented to the bar or its
 * column, so Qt deletes them with the bar.
 */
#include "window/window_status_bar.h"

#include "analysis/metric_colour.h"
#include "window/colour_key.h"

#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

namespace quorvel {

namespace {

QLabel* readout(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("tokenReadout"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setMinimumWidth(1); // a long readout must not widen the window
    // The width policy Ignored makes the label's width follow the bar rather than its text, and
    // the fixed height of three line spacings keeps the bar from growing or shrinking as the
    // readout changes.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->setFixedHeight(3 * label->fontMetrics().lineSpacing());
    return label;
}

QComboBox* scaleList(QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("colourScaleList"));
    // Items follow kColourScales in order, so a combo index is a place in that list.
    for (const ColourScaleNames& scale : kColourScales)
        list->addItem(
            QString::fromUtf8(scale.caption.data(), static_cast<qsizetype>(scale.caption.size())));
    list->setToolTip(QObject::tr("Colour scale of the text, the strip and the chart"));
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents); // captions whole
    return list;
}

} // namespace

StatusBarControls FillStatusBar(QStatusBar& bar)
{
    // Without a size grip the right column reaches the bar's edge.
    bar.setSizeGripEnabled(false);
    StatusBarControls controls;
    controls.readout = readout(&bar);
    // The scale list above the key it chooses, in one column at the right.
    auto* scaleColumn = new QWidget(&bar);
    auto* column = new QVBoxLayout(scaleColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    controls.colourScale = scaleList(scaleColumn);
    controls.key = new ColourKey(scaleColumn);
    controls.key->setObjectName(QStringLiteral("colourKey"));
    // The key is as wide as the list above it but at least 150 pixels: a list hint of 180 gives
    // 180, and one of 120 gives 150.
    controls.key->setFixedWidth(std::max(150, controls.colourScale->sizeHint().width()));
    column->addWidget(controls.colourScale);
    column->addWidget(controls.key);
    // Permanent widgets, which a passing message never hides.
    bar.addPermanentWidget(controls.readout, 1);
    bar.addPermanentWidget(scaleColumn);
    return controls;
}

} // namespace quorvel
