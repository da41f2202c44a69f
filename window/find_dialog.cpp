/*
 * Builds the find dialog's controls and layout and wires them together: typing in the find box
 * enables Find Next only while the box holds text, Find Next clears any earlier notice and emits
 * findNext, and the getters read the controls' current state for the caller.
 */
#include "window/find_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quorvel {

FindDialog::FindDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Find"));
    // A tool window stays above the main window and goes with it.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);

    auto* label = new QLabel(tr("Fi&nd what:"), this);
    findWhatEdit_ = new QLineEdit(this);
    label->setBuddy(findWhatEdit_);
    wholeWordBox_ = new QCheckBox(tr("Match &whole word"), this);
    matchCaseBox_ = new QCheckBox(tr("Match &case"), this);
    auto* direction = new QGroupBox(tr("Direction"), this);
    upButton_ = new QRadioButton(tr("&Up"), direction);
    downButton_ = new QRadioButton(tr("&Down"), direction);
    // The two radio buttons share the group box, so checking one unchecks the other; searching
    // starts downward.
    downButton_->setChecked(true);
    auto* directions = new QHBoxLayout(direction);
    directions->addWidget(upButton_);
    directions->addWidget(downButton_);
    findNextButton_ = new QPushButton(tr("&Find Next"), this);
    findNextButton_->setDefault(true);
    // Disabled at first because the find box starts empty; the textChanged handler below turns it
    // on.
    findNextButton_->setEnabled(false);
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    notice_ = new QLabel(this);
    const std::pair<QWidget*, const char*> names[] = {
        {findWhatEdit_, "findWhatEdit"}, {wholeWordBox_, "wholeWordBox"},
        {matchCaseBox_, "matchCaseBox"}, {upButton_, "upButton"},
        {downButton_, "downButton"},     {findNextButton_, "findNextButton"},
        {cancelButton, "cancelButton"},  {notice_, "findNotice"},
    };
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    // Row 0 holds the label, the find box across two columns and Find Next; row 1 holds the
    // options, the direction and Cancel; row 2 holds the notice across all four columns.
    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(findWhatEdit_, 0, 1, 1, 2);
    layout->addWidget(findNextButton_, 0, 3);
    auto* options = new QVBoxLayout;
    options->addWidget(wholeWordBox_);
    options->addWidget(matchCaseBox_);
    layout->addLayout(options, 1, 0, 1, 2);
    layout->addWidget(direction, 1, 2);
    layout->addWidget(cancelButton, 1, 3, Qt::AlignTop);
    layout->addWidget(notice_, 2, 0, 1, 4);

    connect(findWhatEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        findNextButton_->setEnabled(!text.isEmpty());
        notice_->clear();
    });
    // Clearing before emitting means that the only notice left on screen is one that the handler
    // of this request sets.
    connect(findNextButton_, &QPushButton::clicked, this, [this] {
        notice_->clear();
        emit findNext();
    });
    // Rejecting hides the dialog without destroying it, so its text and options remain for the
    // next time it is shown.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString FindDialog::findText() const
{
    return findWhatEdit_->text();
}

bool FindDialog::down() const
{
    return downButton_->isChecked();
}

bool FindDialog::wholeWord() const
{
    return wholeWordBox_->isChecked();
}

bool FindDialog::matchCase() const
{
    return matchCaseBox_->isChecked();
}

void FindDialog::showNotFound(const QString& text)
{
    notice_->setText(tr("Cannot find \"%1\"").arg(text));
}

void FindDialog::focusFindText()
{
    findWhatEdit_->setFocus();
    findWhatEdit_->selectAll();
}

} // namespace quorvel
