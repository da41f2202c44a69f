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
    FindWhat = new QLineEdit(this);
    label->setBuddy(FindWhat);
    WholeWord = new QCheckBox(tr("Match &whole word"), this);
    MatchCase = new QCheckBox(tr("Match &case"), this);
    auto* direction = new QGroupBox(tr("Direction"), this);
    Up = new QRadioButton(tr("&Up"), direction);
    Down = new QRadioButton(tr("&Down"), direction);
    Down->setChecked(true);
    auto* directions = new QHBoxLayout(direction);
    directions->addWidget(Up);
    directions->addWidget(Down);
    FindNext = new QPushButton(tr("&Find Next"), this);
    FindNext->setDefault(true);
    FindNext->setEnabled(false);
    Cancel = new QPushButton(tr("Cancel"), this);
    notice_ = new QLabel(this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(FindWhat, 0, 1, 1, 2);
    layout->addWidget(FindNext, 0, 3);
    auto* options = new QVBoxLayout;
    options->addWidget(WholeWord);
    options->addWidget(MatchCase);
    layout->addLayout(options, 1, 0, 1, 2);
    layout->addWidget(direction, 1, 2);
    layout->addWidget(Cancel, 1, 3, Qt::AlignTop);
    layout->addWidget(notice_, 2, 0, 1, 4);

    connect(FindWhat, &QLineEdit::textChanged, this, [this](const QString& text) {
        FindNext->setEnabled(!text.isEmpty());
        notice_->clear();
    });
    connect(FindNext, &QPushButton::clicked, this, [this] {
        notice_->clear();
        emit findNext();
    });
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString FindDialog::findText() const
{
    return FindWhat->text();
}

bool FindDialog::down() const
{
    return Down->isChecked();
}

bool FindDialog::wholeWord() const
{
    return WholeWord->isChecked();
}

bool FindDialog::matchCase() const
{
    return MatchCase->isChecked();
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
