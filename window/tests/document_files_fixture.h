#pragma once

#include "window/file_dialogs.h"
#include "window/tests/shown_window.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>

namespace quorvel {

// Scripted answers for the file and print dialogs, and what they were asked.
class ScriptedDialogs : public FileDialogs
{
public:
    QString openFileName(const QString& fileName, const QString& defaultSuffix) override;
    QString saveFileName(const QString& fileName) override;
    // Prints to `pdfFile`, or cancels when it is empty.
    bool print(QPrinter* printer) override;

    std::deque<QString> answers; // an empty answer cancels
    QStringList proposed;
    QStringList suffixes;
    QString pdfFile;
    int printDialogs = 0;
    // Runs when the print dialog is shown, before anything is printed.
    std::function<void()> whenPrinting;

private:
    QString next();
};

QByteArray readAll(const QString& fileName);
void writeFile(const QString& fileName, const QByteArray& bytes);

// An RTF document of `runs` words, each in a group of its own with a green or
// red background, ten to a paragraph.
QByteArray colouredRtf(int runs);
// Runs enough for reading such a file, and writing its text as RTF again,
// to last until the progress dialog appears.
constexpr int kRunsThatTakeLong = 400000;

// The shown window with scripted dialogs and a folder for its files.
class DocumentFilesTest : public ShownWindowTest
{
protected:
    DocumentFilesTest() { window.setDialogs(&dialogs); }

    QString path(const QString& name) const { return folder.filePath(name); }
    QString viewText() const;
    bool allBackgroundsWhite() const;
    // Every token painted in its colour: the whole text is coloured. (A
    // token whose colour is white does not count as painted.)
    bool wholeTextColoured() const;
    // Every token painted, in whatever colour.
    bool everyTokenPainted() const;

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
};

} // namespace quorvel
