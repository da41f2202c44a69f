#pragma once

#include <QString>

class QFileDialog;
class QPrinter;
class QWidget;

namespace quorvel {

// The window's file and print dialogs: the desktop's modal dialogs, or, in
// tests, scripted answers.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    // The file to open, starting from `fileName`; `defaultSuffix` is added to
    // a typed name without an extension unless a file of that very name
    // exists. Empty when cancelled.
    virtual QString openFileName(const QString& fileName, const QString& defaultSuffix) = 0;
    // The name to save under, exactly as accepted, starting from `fileName`,
    // or, when that ends in '/', from that folder with no name. Empty when
    // cancelled.
    virtual QString saveFileName(const QString& fileName) = 0;
    // The print dialog for `printer`; true when accepted.
    virtual bool print(QPrinter* printer) = 0;
};

// Modal desktop dialogs over `parent`. The file dialogs list texts (.txt and
// .rtf) first, then either kind alone or all files, and say in their caption
// that the extension decides how a file is read or written; they have no
// options or initial folder of their own.
class DesktopDialogs : public FileDialogs
{
public:
    explicit DesktopDialogs(QWidget* parent) : parent_(parent) {}
    QString openFileName(const QString& fileName, const QString& defaultSuffix) override;
    QString saveFileName(const QString& fileName) override;
    bool print(QPrinter* printer) override;

    // The open dialog as openFileName shows it.
    static QFileDialog* makeOpenDialog(QWidget* parent, const QString& fileName,
                                       const QString& defaultSuffix);
    // The save dialog as saveFileName shows it.
    static QFileDialog* makeSaveDialog(QWidget* parent, const QString& fileName);

private:
    QWidget* parent_;
};

} // namespace quorvel
