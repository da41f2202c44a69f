#include "window/main_window.h"
#include "window/tests/document_files_fixture.h"
#include "window/text_view.h"

#include <QApplication>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Save (Ctrl+S) writes the text to the file it came from, in that file's own
// kind, without asking where; a text of no file goes to Save As.
class SaveTest : public DocumentFilesTest
{
protected:
    SaveTest()
    {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Ctrl+S pressed in the text, as a user saves.
    void pressSave()
    {
        driver.text().setFocus();
        QTest::keyClick(&driver.text(), Qt::Key_S, Qt::ControlModifier);
    }

    static QString program() { return QStringLiteral("Quorvel (Lexamund)"); }
};

TEST_F(SaveTest, ATextOfNoFileGoesToSaveAsAndThenSavesInPlace)
{
    setText(QStringLiteral("typed words"));
    dialogs.answers = {path("new.txt")};
    pressSave();
    EXPECT_EQ(dialogs.proposed.size(), 1) << "Save As asked where";
    EXPECT_EQ(readAll(path("new.txt")), QByteArray("typed words"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("new.txt \u2014 ") + program());

    driver.text().moveCursor(QTextCursor::End);
    driver.text().insertPlainText(QStringLiteral(" and more"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("new.txt* \u2014 ") + program());
    pressSave();
    EXPECT_EQ(dialogs.proposed.size(), 1) << "no dialog the second time";
    EXPECT_EQ(readAll(path("new.txt")), QByteArray("typed words and more"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("new.txt \u2014 ") + program());
    EXPECT_TRUE(recorded.errors.isEmpty()) << recorded.errors.join(u'\n').toStdString();
}

// A plain-text file is written as Save As writes .txt: byte for byte when
// unedited, else in its encoding and with its line end. Only RTF keeps
// colours, so Save colours nothing more than Process did.
TEST_F(SaveTest, APlainTextFileKeepsItsBytesOrItsEncodingAndLineEnd)
{
    const QByteArray windows1252Lines =
        QByteArray("caf\xE9 na\xEFve\r\n").repeated(WindowModel::kWholeColouringLimit / 12 + 1);
    const struct
    {
        const char* name;
        QByteArray bytes;
        QString typed; // at the end; empty: unedited
        QByteArray saved;
    } cases[] = {
        {"Windows-1252, unedited", windows1252Lines, QString(), windows1252Lines},
        {"Windows-1252, edited", windows1252Lines, QStringLiteral("\u20AC\nend"),
         windows1252Lines + "\x80\r\nend"},
        {"UTF-16BE, edited", QByteArray("\xFE\xFF\0a\0 \0b\0\r\0\n\0b", 14),
         QStringLiteral("\u03B1"), QByteArray("\xFE\xFF\0a\0 \0b\0\r\0\n\0b\x03\xB1", 16)},
        {"lone CR, edited", "one two\rtwo one", QStringLiteral("!\nthree"),
         "one two\rtwo one!\rthree"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("source.txt"), c.bytes);
        window.openFile(path("source.txt"));
        driver.process();
        const bool colouredWhole = driver.model().wholeTextColoured();
        if (c.bytes.size() > WindowModel::kWholeColouringLimit) {
            ASSERT_FALSE(colouredWhole) << "too long to be coloured whole by Process";
        }
        if (!c.typed.isEmpty()) {
            driver.text().moveCursor(QTextCursor::End);
            driver.text().insertPlainText(c.typed);
        }
        dialogs.proposed.clear();
        pressSave();
        EXPECT_TRUE(dialogs.proposed.isEmpty()) << "no dialog";
        EXPECT_TRUE(readAll(path("source.txt")) == c.saved)
            << readAll(path("source.txt")).left(40).toHex().toStdString();
        EXPECT_EQ(driver.model().wholeTextColoured(), colouredWhole);
        EXPECT_FALSE(driver.text().document()->isModified());
    }
    EXPECT_TRUE(recorded.errors.filter(QStringLiteral("Cannot")).isEmpty())
        << recorded.errors.join(u'\n').toStdString();
}

// An RTF file is written with the colours of the whole text, coloured first
// as Save As does, and holds what Save As writes.
TEST_F(SaveTest, AnRtfFileIsWrittenWithTheWholeTextColoured)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    rtf += longText().toLatin1().replace("\n", "\\par\n");
    rtf += "}";
    writeFile(path("styled.rtf"), rtf);
    window.openFile(path("styled.rtf"));
    driver.process();
    ASSERT_FALSE(driver.model().wholeTextColoured());
    // The last token out of view whose colour is not white: still unpainted.
    std::size_t outOfView = driver.analysis().tokens().size() - 1;
    while (outOfView > 0 && driver.expectedColour(outOfView) == QColor(Qt::white))
        --outOfView;
    ASSERT_EQ(driver.paintedColour(outOfView), QColor(Qt::white));

    pressSave();
    EXPECT_TRUE(dialogs.proposed.isEmpty()) << "no dialog";
    EXPECT_TRUE(driver.model().wholeTextColoured());
    EXPECT_TRUE(driver.everyTokenPaintedAsExpected());
    const QByteArray saved = readAll(path("styled.rtf"));
    EXPECT_NE(saved, rtf);
    EXPECT_TRUE(saved.contains("\\colortbl")) << saved.left(200).toStdString();

    dialogs.answers = {path("copy.rtf")};
    driver.saveAs();
    EXPECT_TRUE(readAll(path("copy.rtf")) == saved);
    EXPECT_TRUE(recorded.errors.isEmpty()) << recorded.errors.join(u'\n').toStdString();
}

} // namespace
} // namespace quorvel
