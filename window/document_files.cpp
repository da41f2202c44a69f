// Open, Save As and Print: the document files of the text view.
#include "documents/document_file.h"
#include "documents/file_kind.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"
#include "textio/decode_text.h"
#include "window/document_conversion.h"
#include "window/file_dialogs.h"
#include "window/local_file_name.h"
#include "window/long_work.h"
#include "window/main_window.h"
#include "window/text_view.h"
#include "window/user_messages.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPrinter>
#include <QSaveFile>
#include <QStorageInfo>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string_view>

namespace quorvel {

namespace {

std::runtime_error fileError(const char* what, const QString& fileName, const QString& reason)
{
    return std::runtime_error(
        QStringLiteral("%1 '%2': %3").arg(QLatin1String(what), fileName, reason).toStdString());
}

// Why a save failed, in words: Qt reports a full disk as a resource error
// whose text is often only "Unknown error".
QString saveFailureReason(const QSaveFile& file, qint64 size)
{
    const QStorageInfo disk(QFileInfo(file.fileName()).absolutePath());
    if (file.error() == QFileDevice::ResourceError ||
        (disk.isValid() && disk.bytesAvailable() < size))
        return QStringLiteral("the disk is full");
    return file.errorString();
}

// A file written whole or not at all: the bytes go to a temporary file in
// the same folder, which replaces the target only when committed. A failure,
// or a file dropped before its commit, leaves an existing file as it was.
class WholeFile : public rtf::ByteSink
{
public:
    explicit WholeFile(const QString& fileName) : file_(fileName)
    {
        if (!file_.open(QIODevice::WriteOnly))
            throw fileError("Cannot create", fileName, file_.errorString());
    }

    void write(std::string_view bytes) override
    {
        const auto size = static_cast<qint64>(bytes.size());
        written_ += size;
        if (file_.write(bytes.data(), size) != size)
            fail();
    }

    void commit()
    {
        if (!file_.commit())
            fail();
    }

private:
    [[noreturn]] void fail()
    {
        throw fileError("Cannot save", file_.fileName(), saveFailureReason(file_, written_));
    }

    QSaveFile file_;
    qint64 written_ = 0;
};

// What Save As proposes: the file the caption names; for a text without one,
// only the folder of the file last saved, so that Enter replaces no file.
QString saveProposal(const QString& documentName, const QString& lastSaved)
{
    if (!documentName.isEmpty())
        return documentName;
    if (lastSaved.isEmpty())
        return QString();
    return QFileInfo(lastSaved).absolutePath() + u'/';
}

// Thrown to stop a save the user cancelled.
struct SaveCancelled
{
};

// Writes the bytes whole or not at all.
void saveWholly(const QString& fileName, std::string_view bytes)
{
    WholeFile file(fileName);
    file.write(bytes);
    file.commit();
}

} // namespace

void MainWindow::open()
{
    if (!maySetTextAside())
        return;
    openDialogSettings.defaultExtension = QStringLiteral("rtf");
    const QString fileName = fileDialogs_->openFileName(openDialogSettings.fileName,
                                                        openDialogSettings.defaultExtension);
    if (fileName.isEmpty())
        return;
    openDialogSettings.fileName = fileName;
    openChosenFile();
}

void MainWindow::openChosenFile(std::future<FileForView>* readEarly)
{
    const QString fileName = openDialogSettings.fileName;
    const WindowModel::BusyScope busy(model_);
    LongWork work(this, tr("Open"), true);
    // Read and decoded whole, on a worker, before the view changes: a file
    // that cannot be read, or an open cancelled meanwhile, leaves the view as
    // it was.
    FileForView read;
    work.onWorker(tr("Reading the file"), 0.0, [&] {
        read = readEarly && readEarly->valid() ? readEarly->get() : ReadFileForView(fileName);
    });
    const documents::DocumentFile& file = read.file;
    if (work.cancelRequested())
        return;
    work.pastReturn();
    work.progress(tr("Showing the text"), 0.5);
    const DecodedText& decoded = file.plainText;
    ShowInView(*textView, read);
    textView->moveCursor(QTextCursor::Start);
    textView->ensureCursorVisible();
    // The analysis and the strip described the text just replaced.
    model_.forgetAnalysis();
    followAnalysis(true);
    textView->document()->setModified(false);
    // An RTF file's text is written as plain text in UTF-8 with LF.
    plainTextOrigin_ = std::move(read.plainTextOrigin);
    documentName_ = fileName;
    recentFiles.add(fileName);
    emit recentFilesChanged();
    updateCaption();
    if (decoded.fellBackToWindows1252())
        messages_->message(
            QStringLiteral("'%1' is not UTF-8 text; it was read as Windows-1252.").arg(fileName));
    if (decoded.guessedUtf16())
        messages_->message(QStringLiteral("'%1' has no byte order mark but looks like UTF-16 "
                                          "text; it was read as UTF-16.")
                               .arg(fileName));
    if (file.cutOff)
        messages_->message(QStringLiteral("'%1' ends before its document does: the file may be "
                                          "cut off. The text read up to there was opened.")
                               .arg(fileName));
}

void MainWindow::openFile(const QString& fileName, std::future<FileForView> readEarly)
{
    guarded([&] {
        if (!maySetTextAside())
            return;
        openDialogSettings.fileName = fileName;
        openChosenFile(&readEarly);
    });
}

void MainWindow::openRecent(const QString& fileName)
{
    // Only a file that is gone is taken off; one that cannot be opened (a
    // folder or a named pipe by now) gets Open's message and stays.
    std::error_code ignored;
    if (!std::filesystem::exists(LocalFileName(fileName), ignored)) {
        recentFiles.remove(fileName);
        emit recentFilesChanged();
        messages_->message(
            QStringLiteral("'%1' is no longer there; it was taken off the recent files.")
                .arg(fileName));
        return;
    }
    openFile(fileName);
}

void MainWindow::saveAsCommand()
{
    saveAs();
}

bool MainWindow::saveAs()
{
    if (!prepareSave())
        return false;
    const QString fileName = fileDialogs_->saveFileName(saveDialogSettings.fileName);
    if (fileName.isEmpty())
        return false;
    saveDialogSettings.fileName = fileName;
    return saveChosenFile();
}

bool MainWindow::prepareSave()
{
    if (!colourWholeTextFirst())
        return false; // cancelled while colouring: nothing is saved
    saveDialogSettings.fileName = saveProposal(documentName_, saveDialogSettings.fileName);
    return true;
}

bool MainWindow::colourWholeTextFirst()
{
    if (model_.wholeTextColoured())
        return true;
    if (textLengthForSave() > WindowModel::kPatienceLimit)
        messages_->message(QStringLiteral("This operation may take some time, please be patient."));
    return model_.colourWholeText();
}

bool MainWindow::saveChosenFile()
{
    const QString fileName = saveDialogSettings.fileName;
    // Qt writes a file under the UTF-8 form of its name: a file whose name is
    // not UTF-8 would get a second file beside it instead of being replaced.
    if (LocalFileName(fileName).native() != QFile::encodeName(fileName).toStdString())
        throw fileError("Cannot save", fileName,
                        QStringLiteral("its name is not UTF-8, which the window cannot write; "
                                       "choose another name"));
    if (documents::WriteKindOf(fileName.toStdString()) == documents::FileKind::PlainText)
        savePlainText(fileName);
    else if (!saveRtf(fileName))
        return false;
    textView->document()->setModified(false);
    documentName_ = fileName;
    recentFiles.add(fileName);
    emit recentFilesChanged();
    updateCaption();
    return true;
}

void MainWindow::savePlainText(const QString& fileName)
{
    const documents::PlainTextBytes plain = plainTextOrigin_.bytesFor(*textView->sharedText());
    saveWholly(fileName, plain.bytes);
    if (plain.missingCharacter)
        messages_->message(
            QStringLiteral("'%1' was saved as UTF-8: %2, the encoding the text was read in, "
                           "has no '%3'.")
                .arg(fileName, QString::fromLatin1(encodingName(plainTextOrigin_.encoding())),
                     QString::fromUcs4(&*plain.missingCharacter, 1)));
    plainTextOrigin_.savedIn(plain.encoding);
}

// Writes the view as RTF, streaming: one pass over the paragraphs learns the
// colours for the file's colour table, a second writes them.
bool MainWindow::saveRtf(const QString& fileName)
{
    LongWork work(this, tr("Save As"), true);
    QString stage = tr("Choosing the colours");
    double stageStart = 0.0;
    double stageWeight = kColourPassShare;
    const ViewRuns runs(
        *textView->document(),
        [&](double done) {
            work.progress(stage, stageStart + stageWeight * done);
            if (work.cancelRequested())
                throw SaveCancelled();
        },
        &textView->shownDocument());
    try {
        const rtf::UsedColours colours(runs);
        stage = tr("Writing the file");
        stageStart = kColourPassShare;
        stageWeight = 1.0 - kColourPassShare;
        WholeFile file(fileName);
        rtf::WriteRtf(runs, colours, file);
        work.pastReturn();
        file.commit();
    } catch (const SaveCancelled&) {
        return false;
    }
    return true;
}

bool MainWindow::maySetTextAside()
{
    if (!textView->document()->isModified())
        return true;
    switch (messages_->askToSave(QFileInfo(documentName_).fileName())) {
    case SaveChoice::Save:
        return saveAs();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    bool close = false;
    guarded([this, &close] { close = model_.busy() ? false : maySetTextAside(); });
    if (close)
        event->accept();
    else
        event->ignore();
}

void MainWindow::print()
{
    if (!colourWholeTextFirst())
        return; // cancelled while colouring: nothing is printed
    QPrinter printer(QPrinter::HighResolution);
    if (fileDialogs_->print(&printer))
        printTo(&printer);
}

void MainWindow::printTo(QPrinter* printer)
{
    const auto printable =
        PrintableDocument(DocumentOfView(*textView->document()), textView->font());
    printable->print(printer);
    if (printer->printerState() == QPrinter::Error)
        throw std::runtime_error(
            QStringLiteral("Cannot print to '%1'.").arg(printer->outputFileName()).toStdString());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedFileOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QString fileName = DroppedFileOf(event->mimeData());
    if (fileName.isEmpty())
        return;
    event->acceptProposedAction();
    openFile(fileName);
}

} // namespace quorvel
