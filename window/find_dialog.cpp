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
    findWhatEdit = new QLineEdit(this);
    label->setBuddy(findWhatEdit);
    wholeWordBox = new QCheckBox(tr("Match &whole word"), this);
    matchCaseBox = new QCheckBox(tr("Match &case"), this);
    auto* direction = new QGroupBox(tr("Direction"), this);
    upButton = new QRadioButton(tr("&Up"), direction);
    downButton = new QRadioButton(tr("&Down"), direction);
    downButton->setChecked(true);
    auto* directions = new QHBoxLayout(direction);
    directions->addWidget(upButton);
    directions->addWidget(downButton);
    findNextButton = new QPushButton(tr("&Find Next"), this);
    findNextButton->setDefault(true);
    findNextButton->setEnabled(false);
    cancelButton = new QPushButton(tr("Cancel"), this);
    notice_ = new QLabel(this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(findWhatEdit, 0, 1, 1, 2);
    layout->addWidget(findNextButton, 0, 3);
    auto* options = new QVBoxLayout;
    options->addWidget(wholeWordBox);
    options->addWidget(matchCaseBox);
    layout->addLayout(options, 1, 0, 1, 2);
    layout->addWidget(direction, 1, 2);
    layout->addWidget(cancelButton, 1, 3, Qt::AlignTop);
    layout->addWidget(notice_, 2, 0, 1, 4);

    connect(findWhatEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        findNextButton->setEnabled(!text.isEmpty());
        notice_->clear();
    });
    connect(findNextButton, &QPushButton::clicked, this, [this] {
        notice_->clear();
        emit findNext();
    });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString FindDialog::findText() const
{
    return findWhatEdit->text();
}

bool FindDialog::down() const
{
    return downButton->isChecked();
}

bool FindDialog::wholeWord() const
{
    return wholeWordBox->isChecked();
}

bool FindDialog::matchCase() const
{
    return matchCaseBox->isChecked();
}

void FindDialog::showNotFound(const QString& text)
{
    notice_->setText(tr("Cannot find \"%1\"").arg(text));
}

QString FindDialog::notice() const
{
    return notice_->text();
}

} // namespace quorvel
