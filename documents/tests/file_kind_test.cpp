#include "documents/file_kind.h"

#include <gtest/gtest.h>
#include <string>

namespace quorvel::documents {
namespace {

// A file name and content, and how such a file is read and written.
struct KindCase
{
    std::string fileName;
    std::string content;
    FileKind read;
    FileKind written;
};

constexpr FileKind Plain = FileKind::PlainText;
constexpr FileKind Rtf = FileKind::Rtf;
const std::string kRtf = "{\\rtf1 a}";

TEST(FileKind, ReadAndWriteKindsFollowTheExtensionAndTheContent)
{
    const KindCase cases[] = {
        // "txt" in any letter case is plain text, even holding RTF.
        {"/home/u/notes.txt", kRtf, Plain, Plain},
        {"NOTES.TXT", kRtf, Plain, Plain},
        {"notes.tXt", kRtf, Plain, Plain},
        {"a.rtf.txt", kRtf, Plain, Plain},
        // The last dot of the last part counts, a leading one too, as in QFileInfo.
        {".txt", kRtf, Plain, Plain},
        {"folder/..txt", kRtf, Plain, Plain},
        {"a\\.txt", kRtf, Plain, Plain},
        {"a.txt.rtf", kRtf, Rtf, Rtf},
        {"folder.txt/a", kRtf, Rtf, Rtf},
        {"a.txt/", kRtf, Rtf, Rtf},
        {"a.txt ", kRtf, Rtf, Rtf},
        {"a.text", kRtf, Rtf, Rtf},
        {"a.tx", kRtf, Rtf, Rtf},
        // Elsewhere the content decides what is read; writing is RTF.
        {"a.rtf", "{\\RTF1 a}", Rtf, Rtf},
        {"a.rtf", "{\\rtf", Rtf, Rtf},
        {"a.rtf", "plain words", Plain, Rtf},
        {"a.rtf", " {\\rtf1 a}", Plain, Rtf},
        {"a.rtf", "{\\rt", Plain, Rtf},
        {"a.rtf", "", Plain, Rtf},
        {"a", kRtf, Rtf, Rtf},
        {"a.", "words", Plain, Rtf},
        {"", "words", Plain, Rtf},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE("'" + c.fileName + "' holding '" + c.content + "'");
        EXPECT_EQ(ReadKindOf(c.fileName, c.content), c.read);
        EXPECT_EQ(WriteKindOf(c.fileName), c.written);
    }
}

} // namespace
} // namespace quorvel::documents
