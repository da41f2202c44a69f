/*
 * Fills the main tool bar with the window's command actions and the analysis controls, and returns
 * pointers to the controls. Each helper creates its widgets with a panel parent, so the bar owns
 * them, and stores their pointers into the AnalysisControls it is given. The controls start at
 * their first-run values (Forwards checked, lag 10), which restored settings may then replace.
 */
#include "window/window_tool_bar.h"

#include "view_model/input_formats.h"
#include "window/window_actions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel {

namespace {

// Forwards above Backwards.
QWidget* directionBoxes(QToolBar& bar, AnalysisControls& controls)
{
    auto* panel = new QWidget(&bar);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(3, 4, 3, 4);
    controls.forwards = new QCheckBox(QObject::tr("Forwards"), panel);
    controls.forwards->setObjectName(QStringLiteral("forwardsBox"));
    // Forwards starts checked and Backwards unchecked.
    controls.forwards->setChecked(true);
    controls.backwards = new QCheckBox(QObject::tr("Backwards"), panel);
    controls.backwards->setObjectName(QStringLiteral("backwardsBox"));
    column->addWidget(controls.forwards);
    column->addStretch();
    column->addWidget(controls.backwards);
    return panel;
}

QLineEdit* lagEdit(QWidget* parent)
{
    // A lag of 10 on first run, and whenever the settings hold no valid lag.
    auto* edit = new QLineEdit(QStringLiteral("10"), parent);
    edit->setObjectName(QStringLiteral("lagEdit"));
    // A lag is a number of tokens: the edit takes digits only, at most as
    // many as the largest lag (2^31 - 1) has.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), edit));
    return edit;
}

QComboBox* formatList(QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("formatList"));
    // Items follow kInputFormatItems in order, so the combo index is the format number that is
    // saved and range-checked against that list.
    for (const InputFormatItem& item : kInputFormatItems)
        list->addItem(QString::fromUtf16(item.caption));
    list->setToolTip(QObject::tr("Input files format"));
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents); // every caption whole
    return list;
}

// The lag edit, with its label, above the format list.
QWidget* lagAndFormat(QToolBar& bar, AnalysisControls& controls)
{
    auto* panel = new QWidget(&bar);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 2, 0, 0);
    column->setSpacing(2);
    auto* lagRow = new QHBoxLayout;
    auto* label = new QLabel(QObject::tr("Lag size"), panel);
    controls.lag = lagEdit(panel);
    // Links the label to the edit, so keyboard focus given through the label goes to the edit.
    label->setBuddy(controls.lag);
    lagRow->addWidget(label);
    // Stretch 1 gives the edit the row's spare width.
    lagRow->addWidget(controls.lag, 1);
    column->addLayout(lagRow);
    controls.format = formatList(panel);
    column->addWidget(controls.format);
    return panel;
}

} // namespace

AnalysisControls FillToolBar(QToolBar& bar, const WindowActions& actions, QMenu* recentFiles)
{
    bar.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar.setIconSize(QSize(16, 16));
    bar.addAction(actions.open);
    // The tool button for an action exists only once the action is on the bar, so this must follow
    // addAction.
    auto* openButton = qobject_cast<QToolButton*>(bar.widgetForAction(actions.open));
    openButton->setMenu(recentFiles);
    // With this mode a click on the button runs Open, while its arrow drops down the recent files.
    openButton->setPopupMode(QToolButton::MenuButtonPopup);
    for (QAction* command :
         {actions.saveAs, actions.process, actions.colourAll, actions.growth, actions.statistics})
        bar.addAction(command);
    AnalysisControls controls;
    // The helpers store their widgets' pointers into controls, so controls must exist before they
    // run.
    bar.addWidget(directionBoxes(bar, controls));
    bar.addWidget(lagAndFormat(bar, controls));
    bar.addSeparator();
    bar.addAction(actions.find);
    bar.addAction(actions.info);
    return controls;
}

} // namespace quorvel
