#include "window/main_window.h"
#include "window/tests/document_files_fixture.h"
#include "window/text_view.h"

#include <QAction>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

using PlainTextSaveTest = DocumentFilesTest;

// A text opened and saved as plain text unedited is the file it came from,
// byte for byte, whatever the view made of its breaks and encoding; Process
// and its colours change nothing.
TEST_F(PlainTextSaveTest, UneditedTextSavesBackByteForByte)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"paragraph separators", "one\xE2\x80\xA9two\xE2\x80\xA9three"},
        {"frame marks", "one\xEF\xB7\x90two\xEF\xB7\x91three\nfour"},
        {"lone CR", "one\rtwo\rthree\r"},
        {"CR LF", "one\r\ntwo\r\n"},
        {"LF", "one\ntwo\n\n"},
        {"mixed", "a\r\nb\nc\rd\n\re\r\r\nf\xE2\x80\xA8g"},
        {"NUL", QByteArray("one\0two three\n", 14)},
        {"UTF-8 with a mark", "\xEF\xBB\xBFone\r\ntwo"},
        {"UTF-8 with a mark, ill-formed", "\xEF\xBB\xBFone \x80\xE2\x82 two"},
        {"UTF-16LE", QByteArray("\xFF\xFEo\0n\0e\0\r\0\n\0\xB1\x03\x3D\xD8\x00\xDE", 18)},
        {"UTF-16BE, odd final byte", QByteArray("\xFE\xFF\0o\0n\0e\0\n\0", 11)},
        {"UTF-16LE without a mark", QByteArray("o\0n\0e\0\n\0t\0w\0o\0", 14)},
        {"Windows-1252", "caf\xE9 \x80\x81\x9D na\xEFve\r\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("source.txt"), c.bytes);
        window.openFile(path("source.txt"));
        // Through the command, which reports a text too short for the lag.
        driver.process();
        for (const char* name : {"copy.txt", "source.txt"}) {
            dialogs.answers = {path(QString::fromLatin1(name))};
            driver.saveAs();
            EXPECT_TRUE(readAll(path(QString::fromLatin1(name))) == c.bytes) << name;
        }
    }
    EXPECT_TRUE(recorded.errors.filter(QStringLiteral("Cannot")).isEmpty())
        << recorded.errors.join(u'\n').toStdString();
}

// Edited, a text keeps its file's encoding and the line end of the file's
// first break, at every break the view holds.
TEST_F(PlainTextSaveTest, EditedTextKeepsTheEncodingAndTheLineEnd)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
        QString typed; // at the end of the text
        QByteArray saved;
    } cases[] = {
        {"lone CR", "one\rtwo", QStringLiteral("!\nthree"), "one\rtwo!\rthree"},
        {"mixed, LF first",
         "a\nb\r\nc\xE2\x80\xA9"
         "d",
         QStringLiteral("!"), "a\nb\nc\nd!"},
        {"UTF-16BE", QByteArray("\xFE\xFF\0a\0\r\0\n\0b", 10), QStringLiteral("\u03B1"),
         QByteArray("\xFE\xFF\0a\0\r\0\n\0b\x03\xB1", 12)},
        {"Windows-1252", "caf\xE9\r\n", QStringLiteral("\u20AC"), "caf\xE9\r\n\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("source.txt"), c.bytes);
        window.openFile(path("source.txt"));
        driver.text().moveCursor(QTextCursor::End);
        driver.text().insertPlainText(c.typed);
        dialogs.answers = {path("edited.txt")};
        driver.saveAs();
        EXPECT_TRUE(readAll(path("edited.txt")) == c.saved)
            << readAll(path("edited.txt")).toHex().toStdString();
    }
    EXPECT_TRUE(recorded.messages.filter(QStringLiteral("saved as UTF-8")).isEmpty());
}

TEST_F(PlainTextSaveTest, WhatWindows1252LacksIsSavedAsUtf8WithANotice)
{
    writeFile(path("latin.txt"), "caf\xE9\n");
    window.openFile(path("latin.txt"));
    recorded.messages.clear();
    driver.text().moveCursor(QTextCursor::End);
    driver.text().insertPlainText(QStringLiteral("\u03B1"));
    dialogs.answers = {path("latin.txt")};
    driver.saveAs();
    EXPECT_EQ(readAll(path("latin.txt")), QByteArray("caf\xC3\xA9\n\xCE\xB1"));
    EXPECT_EQ(recorded.messages,
              QStringList(QStringLiteral("'%1' was saved as UTF-8: Windows-1252, the encoding the "
                                         "text was read in, has no '\u03B1'.")
                              .arg(path("latin.txt"))));
}

// Text with no plain-text file behind it has LF line ends, in UTF-8.
TEST_F(PlainTextSaveTest, RtfAndTypedTextsAreSavedWithLf)
{
    writeFile(path("styled.rtf"), "{\\rtf1\\ansi {\\b one}\\par two\\u8232?\\par\\u945?}");
    window.openFile(path("styled.rtf"));
    dialogs.answers = {path("styled.txt")};
    driver.saveAs();
    EXPECT_EQ(readAll(path("styled.txt")), QByteArray("one\ntwo\xE2\x80\xA8\n\xCE\xB1"));

    MainWindow fresh;
    const WindowDriver freshDriver(fresh);
    fresh.setDialogs(&dialogs);
    fresh.setMessages(&recorded);
    freshDriver.text().insertPlainText(QStringLiteral("typed\r\nlines\rand\nmore"));
    dialogs.answers = {path("typed.txt")};
    freshDriver.saveAs();
    EXPECT_EQ(readAll(path("typed.txt")), QByteArray("typed\nlines\nand\nmore"));
    EXPECT_TRUE(recorded.errors.isEmpty());
}

} // namespace
} // namespace quorvel
