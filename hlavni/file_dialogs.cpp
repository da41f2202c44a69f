/*
 * Shows the desktop's open, save and print dialogs modally, parented to parent_, and reduces each
 * result to a chosen file name, where an empty string means cancelled or nothing chosen, or to an
 * accepted flag.
 */
#include "file_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace quorvel {

namespace {

// Blocks in exec(); the first selected file comes back only when the dialog was accepted with a
// selection, otherwise an empty string.
QString acceptedFile(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

QFileDialog* DesktopDialogs::makeOpenDialog(QWidget* parent, const QString& fileName,
                                            const QString& defaultSuffix)
{
    auto* dialog = new QFileDialog(parent);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(defaultSuffix);
    // An empty name leaves the dialog's own initial selection untouched.
    if (!fileName.isEmpty())
        dialog->selectFile(fileName);
    return dialog;
}

QString DesktopDialogs::openFileName(const QString& fileName, const QString& defaultSuffix)
{
    // The unique_ptr deletes the heap-allocated dialog when this returns.
    std::unique_ptr<QFileDialog> dialog(makeOpenDialog(parent_, fileName, defaultSuffix));
    return acceptedFile(*dialog);
}

QString DesktopDialogs::saveFileName(const QString& fileName)
{
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    return acceptedFile(dialog);
}

bool DesktopDialogs::print(QPrinter* printer)
{
    QPrintDialog dialog(printer, parent_);
    // True only when the user accepted.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace quorvel
