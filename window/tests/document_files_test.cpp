/*
 * Tests how the main window opens, saves, prints and accepts dropped document files, and the
 * conversions between its view and rtf::Document that these rely on. Most tests write a file into
 * the fixture's temporary folder, queue its path in dialogs.answers as the name a dialog would
 * return, then call driver.open, driver.saveAs, driver.print or window.openFile. They check the
 * view text, the caption, the recorded errors, messages and save questions, and the bytes on disk.
 * Save and print first colour the whole text; ProgressWatcher and SlowMachine make the progress
 * dialog appear so that Cancel can be pressed in it. The stopped and failed saves must leave the
 * old file in place and no temporary file behind. The last tests call the wrapping and conversion
 * helpers directly, without a window.
 */
#include "documents/analysis_text.h"
#include "documents/document_file.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"
#include "window/background_painter.h"
#include "window/document_conversion.h"
#include "window/file_dialogs.h"
#include "window/main_window.h"
#include "window/saved_file.h"
#include "window/tests/document_files_fixture.h"
#include "window/text_view.h"
#include "window/text_wrapping.h"
#include "window/window_settings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <deque>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace quorvel {
namespace {

// The command-line tool reads a document through the documents layer; it
// must analyse exactly the text the window analyses after opening the file.
TEST_F(DocumentFilesTest, DocumentsLayerGivesTheTextTheWindowAnalyses)
{
    // Each case is a file name in the test folder and the exact bytes written to it.
    struct Case
    {
        const char* name;
        QByteArray content;
    };
    const Case crafted[] = {
        {"breaks.rtf", "{\\rtf1 a\\par b\\line c\\tab d\\u13?\\u13?\\par e\\u8233? f\\par}"},
        {"runs.rtf", "{\\rtf1 {\\b one\\u13?}{\\i\\u10? two}\\par\\par three}"},
        {"mixed.txt", "one\r\ntwo\rthree\n\nfour\xE2\x80\xA9"
                      "five\xE2\x80\xA8"
                      "six"},
        {"source.txt", "{\\rtf1 read as plain text\\par}"},
    };
    QStringList files;
    for (const Case& c : crafted) {
        writeFile(path(QString::fromLatin1(c.name)), c.content);
        files << path(QString::fromLatin1(c.name));
    }
    // Real texts follow the crafted ones: the plain-text Genesis and every RTF fixture.
    files << QStringLiteral(QUORVEL_DATA_DIR "/genesis-kjv.txt");
    for (const QString& name : QDir(QStringLiteral(QUORVEL_RTF_FIXTURES)).entryList({"*.rtf"}))
        files << QStringLiteral(QUORVEL_RTF_FIXTURES "/") + name;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // With no future given, openFile reads the file itself, so the view holds the new text
        // when it returns.
        window.openFile(file);
        // An error would leave the old text in the view, which would make the comparison below
        // meaningless, so the loop stops here.
        ASSERT_TRUE(recorded.errors.isEmpty()) << recorded.errors.join(u'\n').toStdString();
        // The documents layer reads the file through its encoded local name, as the command-line
        // tool does, and both texts must agree character for character, line breaks included.
        EXPECT_EQ(documents::AnalysisTextOf(
                      documents::ReadDocumentFile(QFile::encodeName(file).toStdString())),
                  driver.text().textString());
    }
}

TEST_F(DocumentFilesTest, OpenReadsByTheRulesAndDropsTheAnalysis)
{
    // The same RTF source is written under two names: under .txt it is shown raw, and under .doc
    // it is parsed. The extension, not the content, decides how a file is read.
    const QByteArray rtfSource = "{\\rtf1\\ansi {\\cb1 hello} world}";
    struct Case
    {
        const char* name;
        QByteArray content;
        QString shown;
    };
    // In breaks.txt, CR LF is one break, while LF CR and CR CR LF are two each: a, b and c end
    // with single breaks, d is followed by LF then CR, and e by CR then CR LF. The UTF-16 bytes
    // are given with an explicit length of 6 because they contain a NUL, at which a plain C string
    // would end.
    const Case cases[] = {
        {"source.txt", rtfSource, QString::fromLatin1(rtfSource)},
        {"styled.doc", rtfSource, QStringLiteral("hello world")},
        {"plain.rtf", "just words\r\nand lines", QStringLiteral("just words\nand lines")},
        {"breaks.txt", "a\rb\nc\r\nd\n\re\r\r\n", QStringLiteral("a\nb\nc\nd\n\ne\n\n")},
        {"greek.txt", "\xCE\xB1\xCE\xB2\xCE\xB3 \xD0\xB4\n\xD8\xB9",
         QStringLiteral("\u03B1\u03B2\u03B3 \u0434\n\u0639")},
        {"utf16.txt",
         QByteArray("\xFF\xFE"
                    "a\0\xB1\x03",
                    6),
         QStringLiteral("a\u03B1")},
    };
    for (const Case& c : cases) {
        writeFile(path(QString::fromLatin1(c.name)), c.content);
        // One answer per pass: the Open dialog returns this file's path.
        dialogs.answers = {path(QString::fromLatin1(c.name))};
        // Processing first gives an analysis and strip rows that opening must drop. The cursor is
        // moved to the end so that its reset to 0 can be seen.
        processText(QStringLiteral("one two three two one"));
        driver.text().moveCursor(QTextCursor::End);
        driver.open();
        EXPECT_EQ(viewText(), c.shown) << c.name;
        EXPECT_EQ(driver.text().textCursor().position(), 0) << c.name;
        // The analysis described the text just replaced.
        EXPECT_TRUE(driver.model().analysis().tokens().empty()) << c.name;
        EXPECT_TRUE(driver.model().stripRows().empty()) << c.name;
    }
    // Every pass asked the Open dialog with rtf as its default suffix; the first is checked.
    EXPECT_EQ(dialogs.suffixes.front(), QStringLiteral("rtf"));
    EXPECT_TRUE(recorded.errors.isEmpty());
    // None of these files is cut off or has a guessed encoding, so none gives a notice.
    EXPECT_TRUE(recorded.messages.isEmpty());
}

TEST_F(DocumentFilesTest, OpenTellsOfAnRtfCutOff)
{
    struct Case
    {
        const char* name;
        QByteArray content;
        QString shown;
        bool notice;
    };
    // whole.rtf closes its outer group and ends with a line break, so there is no notice. cut.rtf
    // stops in the middle of a word with the outer group open, and cut-in-group.rtf stops with two
    // groups open. In both, the text read before the cut is still shown.
    const Case cases[] = {
        {"whole.rtf", "{\\rtf1\\ansi {\\b bold} and plain}\r\n", "bold and plain", false},
        {"cut.rtf", "{\\rtf1\\ansi {\\b bold} and pla", "bold and pla", true},
        {"cut-in-group.rtf", "{\\rtf1\\ansi first {\\i second", "first second", true},
    };
    for (const Case& c : cases) {
        // Messages are cleared for each case so that the count below belongs to this file alone.
        recorded.messages.clear();
        writeFile(path(QString::fromLatin1(c.name)), c.content);
        window.openFile(path(QString::fromLatin1(c.name)));
        EXPECT_EQ(viewText(), c.shown) << c.name;
        // ASSERT rather than EXPECT, so that front() is never called on an empty list.
        ASSERT_EQ(recorded.messages.size(), c.notice ? 1 : 0) << c.name;
        if (c.notice) {
            EXPECT_TRUE(recorded.messages.front().contains(path(QString::fromLatin1(c.name))));
            EXPECT_TRUE(recorded.messages.front().contains(QStringLiteral("cut off")));
        }
    }
    EXPECT_TRUE(recorded.errors.isEmpty());
}

// Cancel pressed while a file is read leaves the view as it was. The file
// is read ahead, as the program reads one named on its command line, and
// the read ends only once the user has pressed Cancel.
TEST_F(DocumentFilesTest, OpenCancelledWhileReadingLeavesTheView)
{
    // This is the text that must survive the cancelled open.
    setText(QStringLiteral("kept text"));
    writeFile(path("other.txt"), "other text");
    // The promise stands in for a read started ahead; openFile waits on its future.
    std::promise<FileForView> reading;
    ProgressWatcher watcher(ProgressWatcher::AtOnce);
    // The timer runs on this thread. openFile can only return if its wait keeps the event loop
    // running, because the promise is fulfilled from this timer every 10 ms, and only after Cancel
    // has been pressed.
    QTimer readEnds;
    QObject::connect(&readEnds, &QTimer::timeout, [&] {
        if (!watcher.pressed)
            return;
        readEnds.stop();
        // The read does succeed, but it ends after Cancel, so the window must throw its result
        // away.
        reading.set_value(ReadFileForView(path("other.txt")));
    });
    readEnds.start(10);
    window.openFile(path("other.txt"), reading.get_future());
    ASSERT_TRUE(watcher.pressed) << "the dialog appeared";
    // The stages the dialog went through: it showed the read, and it never reached showing the
    // text.
    EXPECT_EQ(watcher.stages.front(), QStringLiteral("Reading the file"));
    EXPECT_FALSE(watcher.stages.contains(QStringLiteral("Showing the text")));
    EXPECT_EQ(viewText(), QStringLiteral("kept text"));
    // The caption still names no file.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quorvel (Lexamund)"));
    EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST_F(DocumentFilesTest, FileReadAheadOpensAsIfReadThenAndTellsItsErrors)
{
    // As the program reads a file named on its command line while it starts.
    const auto readAhead = [](const QString& file) {
        // std::async with launch::async runs ReadFileForView on another thread; openFile takes the
        // returned future.
        return std::async(std::launch::async, ReadFileForView, file);
    };
    writeFile(path("early.txt"), "early words\nsecond line");
    window.openFile(path("early.txt"), readAhead(path("early.txt")));
    EXPECT_EQ(viewText(), QStringLiteral("early words\nsecond line"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("early.txt \u2014 Quorvel (Lexamund)"));

    // A read ahead that fails gives one error naming the path, and the text opened before stays.
    window.openFile(path("missing.txt"), readAhead(path("missing.txt")));
    ASSERT_EQ(recorded.errors.size(), 1);
    EXPECT_TRUE(recorded.errors.front().contains(path("missing.txt")))
        << recorded.errors.front().toStdString();
    EXPECT_EQ(viewText(), QStringLiteral("early words\nsecond line"));
}

TEST_F(DocumentFilesTest, OpenTellsOfUtf16WithoutAByteOrderMark)
{
    const QString text = QStringLiteral("unmarked \u03B1\u03B2 text\nsecond line");
    QByteArray little;
    // Builds UTF-16 little-endian by hand, with no byte order mark: the low byte of each code
    // unit, then the high byte, so 'u' (0x0075) becomes 0x75 0x00.
    for (const QChar c : text)
        little += QByteArray(1, static_cast<char>(c.unicode() & 0xFF)) +
                  QByteArray(1, static_cast<char>(c.unicode() >> 8));
    writeFile(path("utf16.txt"), little);
    window.openFile(path("utf16.txt"));
    EXPECT_EQ(viewText(), text);
    // Exactly one notice, naming both the encoding guessed and the file.
    ASSERT_EQ(recorded.messages.size(), 1);
    EXPECT_TRUE(recorded.messages.front().contains(QStringLiteral("UTF-16")));
    EXPECT_TRUE(recorded.messages.front().contains(path("utf16.txt")));
}

TEST_F(DocumentFilesTest, OpenTellsOfAWindows1252Guess)
{
    // The byte after "caf" is not valid UTF-8 on its own, so the reader falls back to Windows-1252
    // and shows the character the expected text gives.
    writeFile(path("latin.txt"), "caf\xE9");
    dialogs.answers = {path("latin.txt")};
    driver.open();
    EXPECT_EQ(viewText(), QStringLiteral("caf\u00E9"));
    ASSERT_EQ(recorded.messages.size(), 1);
    EXPECT_TRUE(recorded.messages.front().contains(QStringLiteral("Windows-1252")));
}

TEST_F(DocumentFilesTest, UnreadableFileLeavesTheViewAsItWas)
{
    setText(QStringLiteral("kept text"));
    // Two names that cannot be read as text: a file that does not exist, and the test folder
    // itself.
    for (const QString& name : {path("missing.txt"), folder.path()}) {
        // Errors are cleared for each name, so that each must give exactly one.
        recorded.errors.clear();
        dialogs.answers = {name};
        driver.open();
        EXPECT_EQ(viewText(), QStringLiteral("kept text")) << name.toStdString();
        ASSERT_EQ(recorded.errors.size(), 1) << name.toStdString();
        EXPECT_TRUE(recorded.errors.front().startsWith(QStringLiteral("Cannot ")));
        EXPECT_TRUE(recorded.errors.front().contains(name))
            << recorded.errors.front().toStdString();
    }
}

TEST_F(DocumentFilesTest, OpenDialogTakesATypedNameAsItStandsWhenThatFileExists)
{
    writeFile(path("story.rtf"), "{\\rtf1 x}");
    writeFile(path("notes"), "plain notes");
    writeFile(path("notes.rtf"), "{\\rtf1 y}");
    struct Case
    {
        const char* typed;
        const char* opened;
    };
    for (const Case c :
         {Case{"story", "story.rtf"}, Case{"notes", "notes"}, Case{"notes.rtf", "notes.rtf"}}) {
        // Made with the default suffix rtf. The non-native dialog is needed for setDirectory,
        // selectFile and accept to work without a platform window.
        std::unique_ptr<QFileDialog> dialog(
            DesktopDialogs::makeOpenDialog(nullptr, QString(), QStringLiteral("rtf")));
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setDirectory(folder.path());
        dialog->selectFile(QString::fromLatin1(c.typed));
        QString accepted;
        QObject::connect(dialog.get(), &QFileDialog::fileSelected,
                         [&](const QString& file) { accepted = file; });
        // accept() is virtual, so this runs the file dialog's own acceptance, which resolves the
        // typed name.
        static_cast<QDialog*>(dialog.get())->accept(); // as the Open button does
        // No story file exists, so the default suffix is added. notes exists, so it is taken as
        // typed even though notes.rtf exists too. notes.rtf already has the suffix.
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(accepted, path(QString::fromLatin1(c.opened))) << c.typed;
    }
}

TEST_F(DocumentFilesTest, CaptionNamesTheFileAndAnEditedTextIsNotLostUnasked)
{
    const QString program = QStringLiteral("Quorvel (Lexamund)");
    EXPECT_EQ(window.windowTitle(), program);
    writeFile(path("first.txt"), "first text");
    writeFile(path("second.txt"), "second text");
    window.openFile(path("first.txt"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("first.txt \u2014 ") + program);
    // Opening a file does not count as an edit.
    EXPECT_TRUE(recorded.saveQuestions.isEmpty()) << "nothing edited yet";

    // Edited: the caption says so, and opening over it asks first.
    driver.text().moveCursor(QTextCursor::End);
    driver.text().insertPlainText(QStringLiteral(" edited"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("first.txt* \u2014 ") + program);
    // The recorded messages answer the next save question with Cancel.
    recorded.saveAnswer = SaveChoice::Cancel;
    window.openFile(path("second.txt"));
    // The question names the file as the caption shows it, without the asterisk.
    EXPECT_EQ(recorded.saveQuestions, QStringList{QStringLiteral("first.txt")});
    EXPECT_EQ(viewText(), QStringLiteral("first text edited")) << "Cancel keeps the text";
    dialogs.answers = {path("second.txt")};
    driver.open();
    EXPECT_EQ(viewText(), QStringLiteral("first text edited")) << "also from the Open command";

    // Save: the text is saved first, then the other file opens.
    recorded.saveAnswer = SaveChoice::Save;
    // Answering Save goes through the save dialog, which names kept.txt. Because of the .txt
    // extension, the edited text is written there as plain bytes before second.txt opens.
    dialogs.answers = {path("kept.txt")};
    window.openFile(path("second.txt"));
    EXPECT_EQ(readAll(path("kept.txt")), QByteArray("first text edited"));
    EXPECT_EQ(viewText(), QStringLiteral("second text"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("second.txt \u2014 ") + program);

    // Save, then cancelled in the save dialog: nothing is replaced.
    driver.text().insertPlainText(QStringLiteral("more "));
    // The save dialog is cancelled, so the open is abandoned and the edits stay.
    dialogs.answers = {QString()};
    window.openFile(path("first.txt"));
    EXPECT_EQ(viewText(), QStringLiteral("more second text"));

    // Closing asks too; Discard lets the window close.
    recorded.saveAnswer = SaveChoice::Cancel;
    // close() returns false when the save question is cancelled, and the window stays shown.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    recorded.saveAnswer = SaveChoice::Discard;
    EXPECT_TRUE(window.close());

    // A saved text closes without a question, under its new name.
    window.show();
    driver.text().insertPlainText(QStringLiteral("x"));
    // Saving to saved.rtf renames the caption with no asterisk, and the text no longer counts as
    // edited, so closing asks nothing.
    dialogs.answers = {path("saved.rtf")};
    driver.saveAs();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("saved.rtf \u2014 ") + program);
    recorded.saveQuestions.clear();
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(recorded.saveQuestions.isEmpty());
}

// Save As colours the whole text first, once; above the patience limit the
// user is told to be patient first. Cancelled in the dialog afterwards, the
// colouring stays: the next Save As neither colours nor tells again.
TEST_F(DocumentFilesTest, SaveAsColoursWholeTextOnceWithTheNoticeAboveTheLimit)
{
    struct Case
    {
        const char* name;
        int64_t length;
        bool again; // Save As a second time on the same text
        bool notice;
        bool colours;
    };
    // The first two cases sit on either side of the patience limit. The third keeps the second
    // case's text (again skips processText): it is already wholly coloured, so Save As neither
    // tells nor paints, and the backgrounds cleared below stay white.
    const Case cases[] = {
        {"at the limit", WindowModel::kPatienceLimit, false, false, true},
        {"above it", WindowModel::kPatienceLimit + 1, false, true, true},
        {"above it, coloured whole already", WindowModel::kPatienceLimit + 1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.again) {
            processText(textOfLength(c.length));
            ASSERT_EQ(driver.text().textLength(), c.length);
            ASSERT_FALSE(driver.model().wholeTextColoured());
        }
        // The paint is wiped so that the checks below see only what this Save As painted.
        clearBackgrounds(driver.text().document());
        recorded.messages.clear();
        dialogs.answers = {}; // cancelled after the colouring
        driver.saveAs();
        EXPECT_EQ(!recorded.messages.isEmpty(), c.notice);
        if (c.notice) {
            EXPECT_EQ(recorded.messages.front(),
                      QStringLiteral("This operation may take some time, please be patient."));
        }
        // These checks pair up: either every token is painted and some background is not white, or
        // nothing is painted.
        EXPECT_EQ(everyTokenPainted(), c.colours);
        EXPECT_EQ(allBackgroundsWhite(), !c.colours);
        EXPECT_TRUE(driver.model().wholeTextColoured()) << "the colouring stays after a cancel";
    }
    EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST_F(DocumentFilesTest, SaveAsProposesTheOpenedNameAndWritesByExtension)
{
    writeFile(path("a.txt"), "alpha beta alpha");
    dialogs.answers = {path("a.txt")};
    driver.open();
    // Processing this short text colours all of it, as the assert checks.
    driver.process();
    ASSERT_TRUE(wholeTextColoured());

    dialogs.answers = {path("a.txt")};
    driver.saveAs();
    // The save dialog was offered the name of the opened file.
    EXPECT_EQ(dialogs.proposed.last(), path("a.txt"));
    // The .txt target gets plain bytes that are exactly the original content.
    EXPECT_EQ(readAll(path("a.txt")), QByteArray("alpha beta alpha"));

    // a.txt had no line break: a break is written as LF.
    driver.text().setPlainText(QStringLiteral("\u03B1\u03B2 x\nsecond"));
    const QByteArray utf8Lf = "\xCE\xB1\xCE\xB2 x\nsecond";
    // The extension is matched without regard to case: both files get plain UTF-8 with LF breaks.
    for (const char* name : {"b.TXT", "c.Txt"}) {
        dialogs.answers = {path(QString::fromLatin1(name))};
        driver.saveAs();
        EXPECT_EQ(readAll(path(QString::fromLatin1(name))), utf8Lf) << name;
    }
    // Any other name, including one with no extension and a .doc, gets RTF.
    for (const char* name : {"noextension", "d.rtf", "e.doc"}) {
        dialogs.answers = {path(QString::fromLatin1(name))};
        driver.saveAs();
        EXPECT_TRUE(readAll(path(QString::fromLatin1(name))).startsWith("{\\rtf")) << name;
    }
    EXPECT_FALSE(QFile::exists(path("noextension.rtf"))) << "saved under exactly that name";
    EXPECT_TRUE(recorded.errors.isEmpty());
}

// Save As offers the file the caption names, never the Open dialog's last
// file: replacing that one with another text is a keystroke away.
TEST_F(DocumentFilesTest, SaveAsOffersTheFileTheCaptionNames)
{
    writeFile(path("bible.txt"), "in the beginning");
    window.openFile(path("bible.txt"));
    dialogs.answers = {path("bible2.rtf")};
    driver.saveAs();
    ASSERT_TRUE(window.windowTitle().startsWith(QStringLiteral("bible2.rtf")));
    // Nothing is queued, so this second Save As is cancelled. Its proposal shows that the
    // caption's new name replaced the opened one.
    driver.saveAs(); // cancelled
    EXPECT_EQ(dialogs.proposed, QStringList({path("bible.txt"), path("bible2.rtf")}));
    // The opened file was never overwritten.
    EXPECT_EQ(readAll(path("bible.txt")), QByteArray("in the beginning"));
}

// A text typed into a fresh window names no file: Save As starts in the
// folder of the last file saved, with no name to replace.
TEST_F(DocumentFilesTest, SaveAsOffersOnlyAFolderForATextOfNoFile)
{
    // Two runs: one where nothing was saved before, and one where the last save went to
    // old/out.rtf. In both, the Open dialog remembers a file, which Save As must not offer.
    for (const QString& lastSaved : {QString(), path("old/out.rtf")}) {
        // A window of its own, sharing the fixture's scripted dialogs and recorded messages.
        MainWindow fresh;
        const WindowDriver freshDriver(fresh);
        fresh.setDialogs(&dialogs);
        fresh.setMessages(&recorded);
        // As the last run left the dialogs.
        WindowSettings lastRun;
        lastRun.openDialogFile = path("opened.txt");
        lastRun.saveDialogFile = lastSaved;
        fresh.restoreSettings(lastRun);
        freshDriver.setText(QStringLiteral("typed"));
        dialogs.proposed.clear();
        freshDriver.saveAs(); // cancelled
        // A null name when no earlier save is known; otherwise that file's folder, with a trailing
        // slash and no file name.
        EXPECT_EQ(dialogs.proposed,
                  QStringList(lastSaved.isEmpty() ? QString() : path("old") + u'/'));
    }
}

TEST_F(DocumentFilesTest, FileDialogsOfferTheKindsOfFileAndSayTheExtensionDecides)
{
    const QStringList kinds = {
        QStringLiteral("Texts (*.txt *.rtf)"), QStringLiteral("Rich Text (*.rtf)"),
        QStringLiteral("Plain text (*.txt)"), QStringLiteral("All files (*)")};
    // Both dialogs are built from the same file so that their filters and titles can be compared.
    const std::unique_ptr<QFileDialog> open(
        DesktopDialogs::makeOpenDialog(nullptr, path("a.txt"), QStringLiteral("rtf")));
    const std::unique_ptr<QFileDialog> save(DesktopDialogs::makeSaveDialog(nullptr, path("a.txt")));
    for (QFileDialog* dialog : {open.get(), save.get()}) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        EXPECT_EQ(dialog->nameFilters(), kinds);
        EXPECT_EQ(dialog->selectedNameFilter(), kinds.front());
        // Both titles mention .txt and RTF, telling the user that the extension decides how a file
        // is read and written.
        EXPECT_TRUE(dialog->windowTitle().contains(QStringLiteral(".txt")));
        EXPECT_TRUE(dialog->windowTitle().contains(QStringLiteral("RTF")));
    }
    // Given only a folder, the save dialog starts there.
    QDir(folder.path()).mkdir(QStringLiteral("texts"));
    // A path ending in a slash is taken as a folder to start in.
    const std::unique_ptr<QFileDialog> inFolder(
        DesktopDialogs::makeSaveDialog(nullptr, path("texts") + u'/'));
    EXPECT_EQ(inFolder->directory().absolutePath(), path("texts"));
}

TEST_F(DocumentFilesTest, ColouredMultiScriptTextSurvivesSaveAndOpen)
{
    // Latin, Greek, Cyrillic and Arabic words with a line break and a tab, processed and then
    // coloured whole.
    processText(
        QStringLiteral("The cat \u03B3\u03AC\u03C4\u03B1 \u043A\u043E\u0442 \u0642\u0637\u0629 "
                       "sat\n\u03B3\u03AC\u03C4\u03B1 the cat\tsat \u043A\u043E\u0442 "
                       "\u0642\u0637\u0629 \u03B3\u03AC\u03C4\u03B1 the end"));
    driver.colourAll();
    // The runs, with their formats and backgrounds, captured before saving.
    const rtf::Document before = DocumentOfView(*driver.text().document());
    // More than five runs shows that the backgrounds split the text.
    ASSERT_GT(before.runs.size(), 5u);

    dialogs.answers = {path("coloured.rtf")};
    driver.saveAs();
    // The view is emptied, so that the runs compared below can only have come from the file.
    driver.text().setPlainText(QString());
    dialogs.answers = {path("coloured.rtf")};
    driver.open();
    EXPECT_EQ(DocumentOfView(*driver.text().document()), before);
    EXPECT_TRUE(recorded.errors.isEmpty());
}

// The view as one document, built as Save As built it before it streamed
// its runs: fragment by fragment into runs that merge neighbours of one
// format, each paragraph break on the run before it.
rtf::Document documentOfViewAsBefore(const QTextDocument& view)
{
    // Runs are added in view order; each piece either extends the last run or starts a new one.
    rtf::Document document;
    // Empty pieces are skipped, so no empty run is made. A piece starts a new run only when its
    // format differs from the last run's.
    const auto append = [&document](std::u16string_view text, const rtf::CharFormat& format) {
        if (text.empty())
            return;
        if (document.runs.empty() || document.runs.back().format != format)
            document.runs.push_back({std::u16string(), format});
        document.runs.back().text.append(text);
    };
    for (QTextBlock block = view.begin(); block.isValid(); block = block.next()) {
        // Each block after the first adds one \n at the end of the last run, whatever that run's
        // format. If the first block was empty, an empty run with the default format is made to
        // hold the break.
        if (block != view.begin()) {
            if (document.runs.empty())
                document.runs.push_back({});
            document.runs.back().text += u'\n';
        }
        // The painted spans hold positions relative to the block, so fragment positions are made
        // relative too.
        const std::vector<PaintedSpan>& painted = PaintedSpansOf(block);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString text = fragment.text();
            const std::u16string_view chars(reinterpret_cast<const char16_t*>(text.utf16()),
                                            static_cast<std::size_t>(text.size()));
            const QTextCharFormat qt = fragment.charFormat();
            rtf::CharFormat own;
            // Bold counts only when a weight is set and it is at least QFont::Bold.
            own.bold = qt.hasProperty(QTextFormat::FontWeight) && qt.fontWeight() >= QFont::Bold;
            own.italic = qt.fontItalic();
            own.underline = qt.fontUnderline();
            if (qt.hasProperty(QTextFormat::FontPointSize))
                own.fontHalfPoints = static_cast<int>(std::lround(qt.fontPointSize() * 2));
            if (qt.hasProperty(QTextFormat::ForegroundBrush))
                own.colour = qt.foreground().color().rgb() & 0xFFFFFFu;
            const int begin = fragment.position() - block.position();
            // at is the first character of the fragment not yet appended, counted in block
            // positions.
            int at = begin;
            // Each span is clipped to the part of the fragment not yet appended. The unpainted gap
            // before it keeps the fragment's format, and the overlap gets the span's colour as its
            // background. Example: for a fragment at 4..10 and a span at 6..8, it appends 4..6
            // plain and 6..8 coloured, and leaves at at 8.
            for (const PaintedSpan& span : painted) {
                const int from = std::max(span.start, at);
                const int to = std::min(span.end(), begin + static_cast<int>(text.size()));
                if (from >= to)
                    continue;
                append(chars.substr(at - begin, from - at), own);
                rtf::CharFormat over = own;
                over.background = toQColor(span.colour).rgb() & 0xFFFFFFu;
                append(chars.substr(from - begin, to - from), over);
                at = to;
            }
            // Whatever follows the last span, here 8..10, keeps the fragment's own format.
            append(chars.substr(at - begin), own);
        }
    }
    return document;
}

TEST_F(DocumentFilesTest, SavedRtfIsByteForByteTheWholeDocumentsRtf)
{
    // Real texts: Genesis, and RTF files made by a word processor with
    // their own formats and backgrounds; each saved as it was opened, after
    // Process, and edited after Process so that the analysis is stale.
    QStringList files = {QStringLiteral(QUORVEL_DATA_DIR "/genesis-kjv.txt")};
    for (const QString& name : QDir(QStringLiteral(QUORVEL_RTF_FIXTURES))
                                   .entryList({QStringLiteral("*.rtf")}, QDir::Files))
        files << QStringLiteral(QUORVEL_RTF_FIXTURES "/") + name;
    // Genesis and at least two RTF fixtures.
    ASSERT_GT(files.size(), 2);
    enum class State
    {
        Opened,
        Processed,
        EditedAfterProcess
    };
    for (const QString& file : files) {
        for (const State state : {State::Opened, State::Processed, State::EditedAfterProcess}) {
            SCOPED_TRACE(file.toStdString() + " state " + std::to_string(static_cast<int>(state)));
            // Each state starts again from the file as opened.
            window.openFile(file);
            if (state != State::Opened)
                driver.process();
            if (state == State::EditedAfterProcess) {
                // Inserting at position 5 after Process, including a line break, makes the
                // analysis describe a text that no longer exists.
                QTextCursor cursor(driver.text().document());
                cursor.setPosition(5);
                cursor.insertText(QStringLiteral("inserted\nline "));
            }
            dialogs.answers = {path("saved.rtf")};
            driver.saveAs();
            ASSERT_TRUE(recorded.errors.isEmpty()) << recorded.errors.front().toStdString();
            // The expected document is built from the view as it stands after the save.
            const rtf::Document before = documentOfViewAsBefore(*driver.text().document());
            if (state != State::Opened) {
                // After Process the text is coloured, so there must be more runs than the file
                // alone gives.
                ASSERT_GT(before.runs.size(), 2u) << "coloured";
            }
            // The reference bytes come from writing the whole document at once. The streamed save
            // must match them byte for byte.
            const std::string expected = rtf::WriteRtf(before);
            const QByteArray saved = readAll(path("saved.rtf"));
            EXPECT_TRUE(saved == QByteArray::fromStdString(expected));
            // The streaming DocumentOfView must also agree with the reference builder.
            EXPECT_EQ(DocumentOfView(*driver.text().document()), before);
        }
    }
    EXPECT_TRUE(recorded.errors.isEmpty());
}

// Cancel pressed while Save As colours the whole text first saves nothing:
// the file that was there stays, and the text is not saved.
TEST_F(DocumentFilesTest, CancelledSaveLeavesTheOldFileAndTheTextUnsaved)
{
    // Three copies of the long text, so that colouring takes several slices and the dialog has a
    // chance to appear.
    processText(longText().repeated(3));
    writeFile(path("kept.rtf"), "precious");
    // Marked modified, so that the check at the end shows the cancelled save left the text
    // unsaved.
    driver.text().document()->setModified(true);
    dialogs.answers = {path("kept.rtf")};
    // Slows the repaints so that the colouring lasts until the progress dialog appears.
    const SlowMachine slowRepaint(driver.text());
    ProgressWatcher watcher(ProgressWatcher::AtOnce);
    driver.saveAs();
    ASSERT_TRUE(watcher.pressed) << "the dialog appeared";
    EXPECT_EQ(watcher.stages.front(), QStringLiteral("Colouring the whole text"));
    // The colouring comes before the save dialog, so a cancelled colouring never asks for a file.
    EXPECT_TRUE(dialogs.proposed.isEmpty()) << "no file was asked for";
    EXPECT_EQ(readAll(path("kept.rtf")), QByteArray("precious"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.rtf")})
        << "no temporary file is left";
    EXPECT_TRUE(driver.text().document()->isModified());
    // The caption never took the name of the target.
    EXPECT_FALSE(window.windowTitle().contains(QStringLiteral("kept.rtf")));
    EXPECT_TRUE(recorded.errors.isEmpty());
}

// The RTF of the view, stopped in its second pass, as Cancel stops it: the
// file that was there stays, and no temporary file is left.
TEST(SaveStoppedTest, WritingStoppedMidwayLeavesTheOldFileAndNoTemporaryFile)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("kept.rtf"));
    writeFile(target, "precious");
    QPlainTextEdit view;
    // 5000 paragraphs of 17 characters each, counting the line break.
    view.setPlainText(QStringLiteral("alpha beta gamma\n").repeated(5000));
    {
        // The painter is confined to this block, so it is gone before ViewRuns reads the document.
        BackgroundPainter painter(view.document());
        // Paints the first five characters, the word alpha, of every paragraph.
        for (int start = 0; start < 5000 * 17; start += 17)
            painter.paint(start, start + 5, 0x0000FF00);
    }
    // One report every 2,048 paragraphs: two in each pass; the third is in the
    // writing pass.
    struct Stopped
    {
    };
    // Counts progress reports and throws on the third, which falls in the writing pass.
    int reports = 0;
    const ViewRuns runs(*view.document(), [&](double) {
        if (++reports == 3)
            throw Stopped();
    });
    const auto save = [&] {
        // Choosing the colours is the first pass over the runs, and it makes two reports.
        const rtf::UsedColours colours(runs);
        EXPECT_EQ(reports, 2) << "the colours are chosen";
        // SavedFile is built for the target. The throw leaves WriteRtf before commit(), so during
        // unwinding the target must keep its bytes and the folder must hold no other file.
        SavedFile file(target);
        rtf::WriteRtf(runs, colours, file);
        file.commit();
    };
    EXPECT_THROW(save(), Stopped);
    EXPECT_EQ(readAll(target), QByteArray("precious"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.rtf")})
        << "no temporary file is left";
}

TEST_F(DocumentFilesTest, FailedSaveReportsAndLeavesFilesAlone)
{
    setText(QStringLiteral("some text"));
    writeFile(path("file"), "precious");
    QDir(folder.path()).mkdir(QStringLiteral("folder.rtf"));
    // One target lies under a regular file, so its folder cannot exist; the other is an existing
    // folder. Each must give exactly one error that names it.
    for (const QString& target : {path("file/inside.rtf"), path("folder.rtf")}) {
        recorded.errors.clear();
        dialogs.answers = {target};
        driver.saveAs();
        ASSERT_EQ(recorded.errors.size(), 1) << target.toStdString();
        EXPECT_TRUE(recorded.errors.front().contains(target));
    }
    // Neither failure touched what was already there.
    EXPECT_EQ(readAll(path("file")), QByteArray("precious"));
    EXPECT_TRUE(QFileInfo(path("folder.rtf")).isDir());
}

TEST_F(DocumentFilesTest, SaveOntoAFullDiskSaysSoAndKeepsTheOldFile)
{
    // A 64 KiB file system, mounted for the test: only root can.
    const QString disk = path("disk");
    QDir().mkpath(disk);
    // Mounting needs root, and the mount must succeed; otherwise the test is skipped.
    if (geteuid() != 0 ||
        QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=64k"), QStringLiteral("tmpfs"), disk}) != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    // Unmounts when the test's scope ends, so the mount is released even when an ASSERT returns
    // early.
    struct Unmount
    {
        QString disk;
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), {disk}); }
    } unmount{disk};
    const QString target = disk + QStringLiteral("/kept.txt");
    writeFile(target, "precious");

    // 28 characters repeated 8000 times make 224,000 characters, far more than the 65,536 bytes
    // the file system holds.
    setText(QStringLiteral("a text longer than the disk ").repeated(8000));
    // Both overwriting an existing file and creating a new one must fail with the disk-full error.
    for (const QString& name : {target, disk + QStringLiteral("/new.rtf")}) {
        recorded.errors.clear();
        dialogs.answers = {name};
        driver.saveAs();
        ASSERT_EQ(recorded.errors.size(), 1) << name.toStdString();
        EXPECT_TRUE(recorded.errors.front().contains(name))
            << recorded.errors.front().toStdString();
        EXPECT_TRUE(recorded.errors.front().contains(QStringLiteral("disk is full")))
            << recorded.errors.front().toStdString();
    }
    // The old file's bytes survived the failed overwrite.
    EXPECT_EQ(readAll(target), QByteArray("precious"));
    EXPECT_EQ(QDir(disk).entryList(QDir::Files), QStringList{QStringLiteral("kept.txt")})
        << "no temporary file is left";
}

// Save As writes the colours of the scale the text is shown on.
TEST_F(DocumentFilesTest, SaveAsWritesTheColoursOfTheChosenScale)
{
    processText(QStringLiteral("one two three two one four five one six two one"));
    // The scale is chosen after processing; the saved colour table must follow it, not the
    // default.
    driver.chooseColourScale(ColourScale::Greys);
    dialogs.answers = {path("greys.rtf")};
    driver.saveAs();
    const QByteArray rtf = readAll(path("greys.rtf"));
    // The slowest and the fastest token: #767676 and #E0E0E0; no green or red.
    EXPECT_TRUE(rtf.contains("\\red118\\green118\\blue118;")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\red224\\green224\\blue224;")) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains("\\red0\\green255\\blue0;"));
    EXPECT_FALSE(rtf.contains("\\red255\\green0\\blue0;"));
    EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST_F(DocumentFilesTest, PrintWritesTheColouredTextToAPdf)
{
    processText(QStringLiteral("one two three two one four five one"));
    driver.colourAll();
    const rtf::Document view = DocumentOfView(*driver.text().document());

    // The printed document carries the backgrounds as character formats.
    const auto printable = PrintableDocument(view, driver.text().font());
    QTextCursor probe(printable.get());
    // A cursor's charFormat is that of the character before it, so position 1 reads the format of
    // the first character.
    probe.setPosition(1);
    EXPECT_EQ(probe.charFormat().background().color(), backgroundAt(driver.text().document(), 0));

    // With pdfFile set, the scripted print dialog prints into that file instead of cancelling.
    dialogs.pdfFile = path("out.pdf");
    driver.print();
    const QByteArray pdf = readAll(path("out.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Bigger than an empty PDF header, so some content was written.
    EXPECT_GT(pdf.size(), 1000);
    EXPECT_TRUE(recorded.errors.isEmpty());
}

// On paper too a right-to-left paragraph starts at the right edge.
TEST_F(DocumentFilesTest, PrintedRightToLeftParagraphsStartAtTheRight)
{
    // Three paragraphs, with right-to-left letters in the middle one.
    driver.text().setPlainText(QStringLiteral("In the beginning\n\u05D1\u05E8\u05D0\u05E9\u05D9"
                                              "\u05EA \u05D1\u05E8\u05D0\nand the end"));
    const auto printable =
        PrintableDocument(DocumentOfView(*driver.text().document()), driver.text().font());
    // A fixed width, so that the edges are at known coordinates; size() then forces the layout, so
    // the lines exist.
    printable->setTextWidth(600);
    printable->size(); // lays the document out
    const auto startX = [&](int block) {
        const QTextBlock b = printable->findBlockByNumber(block);
        const QTextLine line = b.layout()->lineAt(0);
        EXPECT_TRUE(line.isValid()) << block;
        // The x of the first cursor position, plus the layout's offset, is where the paragraph
        // starts. An invalid line gives -1.
        return line.isValid() ? line.cursorToX(0) + b.layout()->position().x() : -1.0;
    };
    // Against a 600-wide page: the left-to-right paragraphs start near 0, and the right-to-left
    // one starts near 600.
    EXPECT_LT(startX(0), 100);
    EXPECT_GT(startX(1), 500);
    EXPECT_LT(startX(2), 100);
}

// A long text is coloured only where it was seen; Print colours it whole
// first, as Save As does, so that every page comes out coloured.
TEST_F(DocumentFilesTest, PrintColoursTheWholeTextFirst)
{
    processText(longText());
    // Only part of the long text was painted, so what Print colours can be seen.
    ASSERT_FALSE(everyTokenPainted());
    bool colouredWhenPrinting = false;
    // Records the colouring at the moment the print dialog opens, before anything is printed.
    dialogs.whenPrinting = [&] { colouredWhenPrinting = everyTokenPainted(); };
    dialogs.pdfFile = path("whole.pdf");
    driver.print();
    EXPECT_TRUE(colouredWhenPrinting);
    EXPECT_TRUE(readAll(path("whole.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST_F(DocumentFilesTest, PrintCancelledWhileColouringPrintsNothing)
{
    // Three slices of colouring; the first one's repaint is slow, so that the
    // dialog appears as the second is coloured, and Cancel is pressed there.
    processText(longText().repeated(3));
    dialogs.pdfFile = path("none.pdf");
    const SlowMachine slowRepaint(driver.text());
    ProgressWatcher watcher(ProgressWatcher::AtOnce);
    driver.print();
    ASSERT_TRUE(watcher.pressed) << "the dialog appeared";
    EXPECT_EQ(watcher.stages.front(), QStringLiteral("Colouring the whole text"));
    // Cancelled in the colouring, so the print dialog never opened.
    EXPECT_EQ(dialogs.printDialogs, 0);
    EXPECT_FALSE(QFile::exists(path("none.pdf")));
    // Unlike a completed colouring before a cancelled Save As, a cancelled colouring is not
    // counted as whole.
    EXPECT_FALSE(driver.model().wholeTextColoured());
}

TEST_F(DocumentFilesTest, DroppedFileIsOpened)
{
    writeFile(path("dropped.txt"), "dropped words");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("dropped.txt"))});
    // The drag must be accepted on entry, or no drop would follow.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(driver.text().viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // The drop opens the file at once, and the file becomes the Open dialog's file in the
    // settings.
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(driver.text().viewport(), &drop);
    EXPECT_EQ(viewText(), QStringLiteral("dropped words"));
    EXPECT_EQ(window.settings().openDialogFile, path("dropped.txt"));
}

TEST(TextWrappingTest, OnlyAnEndlessWordWrapsAnywhere)
{
    struct Case
    {
        const char* name;
        QString text;
        qsizetype longest;
        QTextOption::WrapMode mode;
    };
    const QString ideographs(3000, QChar(0x6F22));
    // As the cases show, a stretch counts a word together with the spaces after it: "two  " and
    // "three" are 5 each, and "lorem " is 6. A word of kLongestWrappedWord letters alone still
    // wraps at words. One more letter plus its space makes kLongestWrappedWord + 2, which switches
    // to WrapAnywhere. Ideographs break between each other, so each is a stretch of 1.
    const Case cases[] = {
        {"empty", QString(), 0, QTextOption::WordWrap},
        {"words", QStringLiteral("one two  three"), 5, QTextOption::WordWrap},
        {"prose", QStringLiteral("lorem ipsum ").repeated(5000), 6, QTextOption::WordWrap},
        {"a long word at the limit", QString(kLongestWrappedWord, u'x'), kLongestWrappedWord,
         QTextOption::WordWrap},
        {"a longer word amid prose",
         QStringLiteral("a b ") + QString(kLongestWrappedWord + 1, u'x') + QStringLiteral(" c"),
         kLongestWrappedWord + 2, QTextOption::WrapAnywhere},
        {"ideographs break between each other", ideographs, 1, QTextOption::WordWrap},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LongestUnbreakableStretch(c.text), c.longest) << c.name;
        EXPECT_EQ(WrapModeFor(c.text), c.mode) << c.name;
    }
}

TEST_F(DocumentFilesTest, CraftedRtfOfOneEndlessWordOpensWithItsColours)
{
    // 60,000 letters, each its own run, green and red by turns, no spaces.
    QByteArray rtf = "{\\rtf1\\ansi{\\colortbl;\\red0\\green255\\blue0;\\red255\\green0\\blue0;}";
    const int letters = 60000;
    for (int i = 0; i < letters; ++i)
        rtf += (i % 2 == 0 ? "{\\cb1 " : "{\\cb2 ") +
               QByteArray(1, static_cast<char>('a' + i % 26)) + "}";
    rtf += "}";
    writeFile(path("endless.rtf"), rtf);
    window.openFile(path("endless.rtf"));
    // One paragraph of 60,000 letters with no space.
    ASSERT_EQ(viewText().size(), letters);
    EXPECT_EQ(driver.text().wordWrapMode(), QTextOption::WrapAnywhere);
    // Samples the start, around the middle and the last letter; even positions must be green and
    // odd ones red.
    for (const int i : {0, 1, 2, 29999, 30000, letters - 1})
        EXPECT_EQ(backgroundAt(driver.text().document(), i),
                  i % 2 == 0 ? QColor(0, 255, 0) : QColor(255, 0, 0))
            << i;
    // Wrapped into lines that fit the view: nothing runs off its edge.
    EXPECT_GT(driver.text().document()->firstBlock().layout()->lineCount(), 100);

    // A text of ordinary words wraps at word boundaries again.
    writeFile(path("words.txt"), "ordinary words");
    // Opening a text of ordinary words switches back to word wrap.
    window.openFile(path("words.txt"));
    EXPECT_EQ(driver.text().wordWrapMode(), QTextOption::WordWrap);
}

TEST(DocumentConversionTest, BackgroundsStayOnTheirCharactersAfterCrLf)
{
    // An RTF's \u13? before \par gives CR LF, which the view takes as one
    // paragraph break: every later background must still fall on its own
    // characters. Lone CRs and LFs are breaks of one position each.
    rtf::CharFormat green, red;
    green.background = 0x00FF00;
    red.background = 0xFF0000;
    const rtf::Document document{{
        {u"ab\r", {}},
        {u"\ncd", green}, // CR LF across two runs
        {u"e\r\nf", red},
        {u"gh\r", green},
        {u"ij\n", red},
        {u"kl", green},
    }};
    // Tracing the runs: the CR at the end of "ab\r" pairs with the LF that starts the next run,
    // making one break at 2, so that run starts at 3 with "cd". "e\r\nf" collapses to three
    // positions, 5 to 8. The CR in "gh\r" has no LF after it and stays, so 8 to 11. Then 11 to 14,
    // and "kl" ends at 16, which is the last entry.
    const ViewText view = ViewTextOf(document);
    EXPECT_EQ(view.text, QStringLiteral("ab\ncde\nfgh\rij\nkl"));
    EXPECT_EQ(view.runStarts, (std::vector<int>{0, 3, 5, 8, 11, 14, 16}));

    QPlainTextEdit loaded;
    LoadIntoView(&loaded, document);
    const QString shown = loaded.document()->toRawText();
    ASSERT_EQ(shown.size(), 16);
    // One letter per view position: . for white, G for green, R for red. Breaks are skipped, as
    // the view stores them as paragraph separators.
    const QString colours = QStringLiteral("...GGR.RGG.RR.GG");
    for (int i = 0; i < shown.size(); ++i) {
        if (shown[i] == QChar::ParagraphSeparator)
            continue;
        const QColor expected = colours[i] == u'G'   ? QColor(0, 255, 0)
                                : colours[i] == u'R' ? QColor(255, 0, 0)
                                                     : QColor(Qt::white);
        EXPECT_EQ(backgroundAt(loaded.document(), i), expected) << i;
    }
}

TEST(DocumentConversionTest, PaintedBackgroundsCutTheCharacterFormats)
{
    QPlainTextEdit view;
    view.setPlainText(QStringLiteral("ab cd\nef"));
    QTextCursor cursor(view.document());
    cursor.setPosition(3);
    // The bold stretch starts at 3, inside the painted span 1..4.
    cursor.setPosition(7, QTextCursor::KeepAnchor); // "cd\ne"
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    {
        BackgroundPainter painter(view.document());
        painter.paint(1, 4, 0x000000FF); // "b c" red, across the bold start
    }
    rtf::CharFormat boldFormat;
    boldFormat.bold = true;
    rtf::CharFormat red;
    red.background = 0xFF0000;
    rtf::CharFormat boldRed = boldFormat;
    boldRed.background = 0xFF0000;
    // The span and the bold start cut the text into pieces: "a" plain, "b " red, "c" bold and red,
    // then bold up to and including the "e" after the break, then "f" plain.
    const rtf::Document expected{{
        {u"a", {}},
        {u"b ", red},
        {u"c", boldRed},
        {u"d\ne", boldFormat},
        {u"f", {}},
    }};
    EXPECT_EQ(DocumentOfView(*view.document()), expected);

    QPlainTextEdit loaded;
    LoadIntoView(&loaded, expected);
    EXPECT_EQ(DocumentOfView(*loaded.document()), expected);
    // Loading leaves no undo history.
    EXPECT_FALSE(loaded.document()->isUndoAvailable());

    // One bold stretch under several backgrounds, then a size of its own.
    rtf::CharFormat boldGreen = boldFormat;
    boldGreen.background = 0x00FF00;
    rtf::CharFormat large;
    large.fontHalfPoints = 28;
    // Neighbouring runs that differ only in background must stay apart, and so must a run with
    // only a size.
    const rtf::Document stretches{{
        {u"ab", boldRed},
        {u"cd", boldGreen},
        {u"e\nf", boldFormat},
        {u"gh", large},
        {u"ij", {}},
    }};
    // Loading into the same view replaces what it held; the stretches must come back unchanged.
    LoadIntoView(&loaded, stretches);
    EXPECT_EQ(DocumentOfView(*loaded.document()), stretches);
}

} // namespace
} // namespace quorvel
