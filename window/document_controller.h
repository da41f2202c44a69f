#pragma once

#include "documents/plain_text_origin.h"
#include "window/file_for_view.h"
#include "window/recent_files.h"

#include <QObject>
#include <QString>
#include <future>

class QMenu;
class QPrinter;
class QWidget;

namespace quorvel {

class AnalysisViews;
class CommandRunner;
class FileDialogs;
class TextView;
class WindowModel;

// What a file dialog keeps between showings.
struct FileDialogSettings
{
    QString fileName;         // the file last chosen in it; empty at first
    QString defaultExtension; // added to a typed name without an extension
};

// The text's file: Open (from the dialog, the recent files, a drop or the
// command line), Save, Save As and Print, the caption that names the file,
// and "Save changes?" before an edited text is closed or replaced.
class DocumentController : public QObject
{
    Q_OBJECT

public:
    // The caption and the dialogs belong to `window`.
    DocumentController(QWidget& window, TextView& text, WindowModel& model, CommandRunner& commands,
                       AnalysisViews& views, FileDialogs& dialogs);

    // Where the file and print dialogs come from.
    void setDialogs(FileDialogs& dialogs) { dialogs_ = &dialogs; }

    void open();
    // Opens `fileName` as Open does, without the dialog; `readEarly`, when
    // valid, is the file being read already (see ReadFileForView). Its
    // errors are told, never thrown.
    void openFile(const QString& fileName, std::future<FileForView> readEarly = {});
    // Opens a recent file; one that has gone away is taken off the list,
    // with a notice.
    void openRecent(const QString& fileName);
    // Save: writes the text to the file it came from, in that file's own
    // kind; a text of no file goes to Save As.
    void save();
    void saveAs();
    // Colours the whole text first, as Save As does, then asks where to print.
    void print();
    // Whether the text may be closed or replaced: it is unchanged since it
    // was opened or saved, or the user saved it or chose to discard it.
    bool maySetTextAside();

    // Lists the recent files in `menu`, each opening its file.
    void listRecentFiles(QMenu& menu);
    // The caption: the open file's name, if any, before the program's, with
    // "*" once the text is edited.
    void updateCaption();

    // Kept between runs.
    FileDialogSettings openDialog;
    FileDialogSettings saveDialog;
    // The files last opened or saved, offered under the Open button.
    RecentFiles recentFiles;

signals:
    // A file was added to the recent files or taken off them.
    void recentFilesChanged();

private:
    // Reads openDialog.fileName and puts it into the view.
    void openChosenFile(std::future<FileForView>* readEarly);
    // Tells what reading the file noticed: a guessed encoding, a cut-off RTF.
    void tellReadingNotices(const QString& fileName, const documents::DocumentFile& file);
    // Save As; true when the text was saved.
    bool saveAsChosen();
    // Colours the whole text, with progress and Cancel, and the patience
    // notice on a long text; false when the user cancelled.
    bool colourWholeTextFirst();
    // Writes the text to `fileName` by its extension; false when the user
    // cancelled the writing, which leaves any file of that name as it was.
    bool saveTo(const QString& fileName);
    // Writes the view to a plain-text file (see PlainTextOrigin::bytesFor).
    void savePlainText(const QString& fileName);
    // Writes the view to an RTF file; false when the user cancelled.
    bool saveRtf(const QString& fileName);
    void printTo(QPrinter* printer);
    // `fileName` is the text's file from now on.
    void nameDocument(const QString& fileName);

    QWidget& window_;
    TextView& text_;
    WindowModel& model_;
    CommandRunner& commands_;
    AnalysisViews& views_;
    FileDialogs* dialogs_;
    // The file last opened or saved; empty for a text typed or pasted.
    QString documentName_;
    // The plain-text file the text was opened from, for saving it as plain
    // text again.
    documents::PlainTextOrigin plainTextOrigin_;
};

} // namespace quorvel
