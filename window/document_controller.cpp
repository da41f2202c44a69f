#include "window/document_controller.h"

#include "documents/file_kind.h"
#include "output/reading_notices.h"
#include "view_model/window_model.h"
#include "window/analysis_views.h"
#include "window/command_runner.h"
#include "window/document_conversion.h"
#include "window/file_dialogs.h"
#include "window/local_file_name.h"
#include "window/long_work.h"
#include "window/saved_file.h"
#include "window/text_view.h"
#include "window/user_messages.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <filesystem>

namespace quorvel {

namespace {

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

// The part of the progress of an RTF save that its first pass, which only
// collects the colours, takes.
constexpr double kColourPassShare = 0.3;

} // namespace

DocumentController::DocumentController(QWidget& window, TextView& text, WindowModel& model,
                                       CommandRunner& commands, AnalysisViews& views,
                                       FileDialogs& dialogs)
    : window_(window), text_(text), model_(model), commands_(commands), views_(views),
      dialogs_(&dialogs)
{
}

void DocumentController::open()
{
    if (!maySetTextAside())
        return;
    openDialog.defaultExtension = QStringLiteral("rtf");
    const QString fileName =
        dialogs_->openFileName(openDialog.fileName, openDialog.defaultExtension);
    if (fileName.isEmpty())
        return;
    openDialog.fileName = fileName;
    openChosenFile(nullptr);
}

void DocumentController::openFile(const QString& fileName, std::future<FileForView> readEarly)
{
    commands_.guarded([&] {
        if (!maySetTextAside())
            return;
        openDialog.fileName = fileName;
        openChosenFile(&readEarly);
    });
}

void DocumentController::openChosenFile(std::future<FileForView>* readEarly)
{
    const QString fileName = openDialog.fileName;
    const WindowModel::BusyScope busy(model_);
    LongWork work(&window_, tr("Open"), true);
    // Read and decoded whole, on a worker, before the view changes: a file
    // that cannot be read, or an open cancelled meanwhile, leaves the view as
    // it was.
    FileForView read;
    work.onWorker(tr("Reading the file"), 0.0, [&] {
        read = readEarly && readEarly->valid() ? readEarly->get() : ReadFileForView(fileName);
    });
    if (work.cancelRequested())
        return;
    work.pastReturn();
    work.progress(tr("Showing the text"), 0.5);
    ShowInView(text_, read);
    text_.moveCursor(QTextCursor::Start);
    text_.ensureCursorVisible();
    // The analysis and the strip described the text just replaced.
    model_.forgetAnalysis();
    views_.followAnalysis(true);
    text_.document()->setModified(false);
    // An RTF file's text is written as plain text in UTF-8 with LF.
    plainTextOrigin_ = std::move(read.plainTextOrigin);
    nameDocument(fileName);
    tellReadingNotices(fileName, read.file);
}

void DocumentController::tellReadingNotices(const QString& fileName,
                                            const documents::DocumentFile& file)
{
    const std::string shownName = fileName.toStdString();
    for (const std::string& notice :
         output::readingNotices(shownName, file.plainText.encoding, file.cutOff))
        commands_.messages().message(QString::fromStdString(notice));
}

void DocumentController::openRecent(const QString& fileName)
{
    // Only a file that is gone is taken off; one that cannot be opened (a
    // folder or a named pipe by now) gets Open's message and stays.
    std::error_code ignored;
    if (!std::filesystem::exists(LocalFileName(fileName), ignored)) {
        recentFiles.remove(fileName);
        emit recentFilesChanged();
        commands_.messages().message(
            QStringLiteral("'%1' is no longer there; it was taken off the recent files.")
                .arg(fileName));
        return;
    }
    openFile(fileName);
}

void DocumentController::listRecentFiles(QMenu& menu)
{
    menu.clear();
    for (const QString& file : recentFiles.files()) {
        QAction* item = menu.addAction(QFileInfo(file).fileName());
        item->setToolTip(file);
        connect(item, &QAction::triggered, this,
                [this, file] { commands_.run([this, file] { openRecent(file); }); });
    }
    if (recentFiles.files().isEmpty())
        menu.addAction(tr("No recent files"))->setEnabled(false);
}

void DocumentController::save()
{
    if (documentName_.isEmpty()) {
        saveAsChosen();
        return;
    }
    // Only RTF keeps the colours: a plain text is written as it is.
    if (documents::WriteKindOf(documentName_.toStdString()) == documents::FileKind::Rtf &&
        !colourWholeTextFirst())
        return; // cancelled while colouring: nothing is saved
    saveTo(documentName_);
}

void DocumentController::saveAs()
{
    saveAsChosen();
}

bool DocumentController::saveAsChosen()
{
    if (!colourWholeTextFirst())
        return false; // cancelled while colouring: nothing is saved
    saveDialog.fileName = saveProposal(documentName_, saveDialog.fileName);
    const QString fileName = dialogs_->saveFileName(saveDialog.fileName);
    if (fileName.isEmpty())
        return false;
    saveDialog.fileName = fileName;
    return saveTo(fileName);
}

bool DocumentController::colourWholeTextFirst()
{
    if (model_.wholeTextColoured())
        return true;
    if (text_.textLength() > WindowModel::kPatienceLimit)
        commands_.messages().message(
            QStringLiteral("This operation may take some time, please be patient."));
    return model_.colourWholeText();
}

bool DocumentController::saveTo(const QString& fileName)
{
    if (documents::WriteKindOf(fileName.toStdString()) == documents::FileKind::PlainText)
        savePlainText(fileName);
    else if (!saveRtf(fileName))
        return false;
    text_.document()->setModified(false);
    nameDocument(fileName);
    return true;
}

void DocumentController::savePlainText(const QString& fileName)
{
    const documents::PlainTextBytes plain = plainTextOrigin_.bytesFor(*text_.sharedText());
    SaveWholly(fileName, plain.bytes);
    if (plain.missingCharacter)
        commands_.messages().message(
            QStringLiteral("'%1' was saved as UTF-8: %2, the encoding the text was read in, "
                           "has no '%3'.")
                .arg(fileName, QString::fromLatin1(encodingName(plainTextOrigin_.encoding())),
                     QString::fromUcs4(&*plain.missingCharacter, 1)));
    plainTextOrigin_.savedIn(plain.encoding);
}

// Writes the view as RTF, streaming: one pass over the paragraphs learns the
// colours for the file's colour table, a second writes them.
bool DocumentController::saveRtf(const QString& fileName)
{
    LongWork work(&window_, tr("Save As"), true);
    QString stage = tr("Choosing the colours");
    double stageStart = 0.0;
    double stageWeight = kColourPassShare;
    const ViewRuns runs(
        *text_.document(),
        [&](double done) {
            work.progress(stage, stageStart + stageWeight * done);
            if (work.cancelRequested())
                throw SaveCancelled();
        },
        &text_.shownDocument());
    try {
        const rtf::UsedColours colours(runs);
        stage = tr("Writing the file");
        stageStart = kColourPassShare;
        stageWeight = 1.0 - kColourPassShare;
        SavedFile file(fileName);
        rtf::WriteRtf(runs, colours, file);
        work.pastReturn();
        file.commit();
    } catch (const SaveCancelled&) {
        return false;
    }
    return true;
}

void DocumentController::nameDocument(const QString& fileName)
{
    documentName_ = fileName;
    views_.setDocumentName(fileName);
    recentFiles.add(fileName);
    emit recentFilesChanged();
    updateCaption();
}

bool DocumentController::maySetTextAside()
{
    if (!text_.document()->isModified())
        return true;
    switch (commands_.messages().askToSave(QFileInfo(documentName_).fileName())) {
    case SaveChoice::Save:
        return saveAsChosen();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

void DocumentController::print()
{
    if (!colourWholeTextFirst())
        return; // cancelled while colouring: nothing is printed
    QPrinter printer(QPrinter::HighResolution);
    if (dialogs_->print(&printer))
        printTo(&printer);
}

void DocumentController::printTo(QPrinter* printer)
{
    const auto printable = PrintableDocument(DocumentOfView(*text_.document()), text_.font());
    printable->print(printer);
    if (printer->printerState() == QPrinter::Error)
        throw std::runtime_error(
            QStringLiteral("Cannot print to '%1'.").arg(printer->outputFileName()).toStdString());
}

void DocumentController::updateCaption()
{
    const QString program = QStringLiteral("Quorvel (Lexamund)");
    if (documentName_.isEmpty()) {
        window_.setWindowTitle(program);
        return;
    }
    const QString edited = text_.document()->isModified() ? QStringLiteral("*") : QString();
    window_.setWindowTitle(QFileInfo(documentName_).fileName() + edited +
                           QStringLiteral(" \u2014 ") + program);
}

} // namespace quorvel
