#include "window/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace quorvel {

namespace {

// The kinds of file the dialogs offer. They only choose what is listed: the
// extension of the name decides how a file is read or written.
QStringList fileTypes()
{
    return {QStringLiteral("Texts (*.txt *.rtf)"), QStringLiteral("Rich Text (*.rtf)"),
            QStringLiteral("Plain text (*.txt)"), QStringLiteral("All files (*)")};
}

QString acceptedFile(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

// The open dialog. A typed name without an extension is taken as it stands
// when that file exists, and with the default suffix otherwise; Qt's own
// default suffix would make a file named "notes" impossible to open by name.
class OpenDialog : public QFileDialog
{
public:
    OpenDialog(QWidget* parent, const QString& defaultSuffix)
        : QFileDialog(parent), defaultSuffix_(defaultSuffix)
    {
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (files.size() == 1 && !defaultSuffix_.isEmpty()) {
            const QFileInfo typed(files.first());
            const QString withSuffix = files.first() + u'.' + defaultSuffix_;
            if (!typed.exists() && !typed.fileName().contains(u'.') &&
                QFileInfo::exists(withSuffix))
                selectFile(withSuffix);
        }
        QFileDialog::accept();
    }

private:
    QString defaultSuffix_;
};

} // namespace

QFileDialog* DesktopDialogs::makeOpenDialog(QWidget* parent, const QString& fileName,
                                            const QString& defaultSuffix)
{
    auto* dialog = new OpenDialog(parent, defaultSuffix);
    dialog->setWindowTitle(QObject::tr(
        "Open \u2014 a .txt file is read as plain text, any other as RTF if it is RTF"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(fileTypes());
    if (!fileName.isEmpty())
        dialog->selectFile(fileName);
    return dialog;
}

QFileDialog* DesktopDialogs::makeSaveDialog(QWidget* parent, const QString& fileName)
{
    auto* dialog = new QFileDialog(parent);
    dialog->setWindowTitle(QObject::tr(
        "Save As \u2014 a name ending in .txt is saved as plain text, any other as RTF"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(fileTypes());
    if (fileName.endsWith(u'/'))
        dialog->setDirectory(fileName);
    else if (!fileName.isEmpty())
        dialog->selectFile(fileName);
    return dialog;
}

QString DesktopDialogs::openFileName(const QString& fileName, const QString& defaultSuffix)
{
    std::unique_ptr<QFileDialog> dialog(makeOpenDialog(parent_, fileName, defaultSuffix));
    return acceptedFile(*dialog);
}

QString DesktopDialogs::saveFileName(const QString& fileName)
{
    std::unique_ptr<QFileDialog> dialog(makeSaveDialog(parent_, fileName));
    return acceptedFile(*dialog);
}

bool DesktopDialogs::print(QPrinter* printer)
{
    QPrintDialog dialog(printer, parent_);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace quorvel
