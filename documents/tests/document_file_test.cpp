/*
 * Tests ReadDocument and ReadDocumentFile: which kind a name and content give, the text and
 * encoding read, the cut-off flag, and that every error message names the file.
 */
#include "documents/document_file.h"
#include "textio/tests/test_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace quorvel::documents {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The text a document file holds: plain text as decoded, or the RTF
// document's runs joined.
std::u16string textOf(const DocumentFile& file)
{
    // ReadDocument fills only the content its kind chose, leaving the other empty, so joining both
    // yields that one text.
    std::u16string text = file.plainText.text;
    for (const rtf::Run& run : file.rtf.runs)
        text += run.text;
    return text;
}

// A file's name and bytes, and what reading them must give.
struct ReadCase
{
    const char* name;
    std::string fileName;
    std::string bytes;
    FileKind kind;
    std::u16string text;
    // Defaults fit most cases; for RTF ones the expected encoding is what an untouched DecodedText
    // holds, checked here as UTF-8.
    TextEncoding encoding = TextEncoding::Utf8;
    bool cutOff = false;
};

constexpr FileKind Plain = FileKind::PlainText;
constexpr FileKind Rtf = FileKind::Rtf;

TEST(ReadDocument, ReadsEachKindWithWhatTheUserShouldHear)
{
    // RTF texts keep the reader's LF and U+2028 for paragraph and line; only plain text arrives
    // with CR LF, as decodeTextFile makes it.
    const ReadCase cases[] = {
        {"UTF-8 plain text, breaks made CR LF", "a.txt", "a\nb\rc", Plain, u"a\r\nb\r\nc"},
        {"not UTF-8: Windows-1252", "a.txt", "caf\xE9", Plain, u"caf\u00E9",
         TextEncoding::Windows1252},
        {"UTF-16 guessed from its NUL bytes", "a", "a\0 \0b\0"s, Plain, u"a b",
         TextEncoding::Utf16LittleEndianUnmarked},
        {"RTF source in a .txt file is plain text", "a.TXT", "{\\rtf1 a\\par b}", Plain,
         u"{\\rtf1 a\\par b}"},
        {"RTF", "a.rtf", "{\\rtf1 a\\par b\\line c}", Rtf, u"a\nb\u2028c"},
        {"RTF under any other name", "notes", "{\\rtf1 x}", Rtf, u"x"},
        {"bytes of RTF's code page are no encoding guess", "a.rtf", "{\\rtf1 caf\xE9}", Rtf,
         u"caf\u00E9"},
        {"RTF cut off: the text up to the cut", "a.rtf", "{\\rtf1 a\\par b", Rtf, u"a\nb",
         TextEncoding::Utf8, true},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DocumentFile file = ReadDocument(c.fileName, c.bytes);
        EXPECT_EQ(file.kind, c.kind);
        EXPECT_EQ(textOf(file), c.text);
        EXPECT_EQ(file.plainText.encoding, c.encoding);
        EXPECT_EQ(file.cutOff, c.cutOff);
    }
}

// Ten thousand and one braces after the opening group, past the 10000 levels the error message
// names.
const std::string kTooDeep = "{\\rtf1 " + std::string(10001, '{');

TEST(ReadDocument, UnreadableRtfNamesTheFile)
{
    try {
        ReadDocument("deep.rtf", kTooDeep);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Cannot read 'deep.rtf': RTF groups are nested more than 10000 deep");
    }
    // The same bytes under a .txt name are plain text, so they read without error, each ASCII byte
    // one code unit.
    EXPECT_EQ(textOf(ReadDocument("deep.txt", kTooDeep)).size(), kTooDeep.size());
}

class ReadDocumentFileTest : public testing::TestFolder
{
protected:
    // The message of the error ReadDocumentFile throws for `file`, as testing::errorOf gives it.
    static std::string readError(const fs::path& file)
    {
        return testing::errorOf([&] { ReadDocumentFile(file); });
    }
};

TEST_F(ReadDocumentFileTest, ReadsTheFileByItsNameAndContent)
{
    // Same bytes, two names: without an extension the content decides, and it begins as RTF does.
    const DocumentFile rtf = ReadDocumentFile(write("doc", "{\\rtf1 a\\par b}"));
    EXPECT_EQ(rtf.kind, Rtf);
    EXPECT_EQ(textOf(rtf), u"a\nb");
    const DocumentFile plain = ReadDocumentFile(write("doc.txt", "{\\rtf1 a\\par b}"));
    EXPECT_EQ(plain.kind, Plain);
    EXPECT_EQ(textOf(plain), u"{\\rtf1 a\\par b}");
}

TEST_F(ReadDocumentFileTest, ErrorsNameTheFile)
{
    const fs::path deep = write("deep.rtf", kTooDeep);
    EXPECT_EQ(readError(deep),
              "Cannot read '" + deep.string() + "': RTF groups are nested more than 10000 deep");
    // A missing file fails in readFileBytes, whose "Cannot open" message names the path too.
    const fs::path missing = dir_ / "missing.rtf";
    EXPECT_EQ(readError(missing),
              "Cannot open '" + missing.string() + "': No such file or directory");
}

} // namespace
} // namespace quorvel::documents
