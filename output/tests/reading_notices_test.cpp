// The notices of how a file was read, word for word, as every front end
// shows them.

#include "output/reading_notices.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quorvel::output {
namespace {

// The marked UTF-8 and UTF-16 encodings give no notice. Windows-1252, UTF-16 guessed without a
// byte order mark, and a cut-off RTF file each give exactly one sentence, with the file name
// quoted as given.
TEST(ReadingNotices, OnlyGuessesAndCutOffFilesAreToldOf)
{
    // The apostrophe in the name shows that it is put between single quotes without any escaping.
    const std::string file = "/texts/a'b.txt";
    const struct
    {
        TextEncoding encoding;
        bool cutOff;
        std::vector<std::string> notices;
    } cases[] = {
        {TextEncoding::Utf8, false, {}},
        {TextEncoding::Utf8WithBom, false, {}},
        {TextEncoding::Utf16LittleEndian, false, {}},
        {TextEncoding::Utf16BigEndian, false, {}},
        {TextEncoding::Windows1252,
         false,
         {"'/texts/a'b.txt' is not UTF-8 text; it was read as Windows-1252."}},
        {TextEncoding::Utf16LittleEndianUnmarked,
         false,
         {"'/texts/a'b.txt' has no byte order mark but looks like UTF-16LE text; it was read "
          "as UTF-16LE."}},
        {TextEncoding::Utf16BigEndianUnmarked,
         false,
         {"'/texts/a'b.txt' has no byte order mark but looks like UTF-16BE text; it was read "
          "as UTF-16BE."}},
        {TextEncoding::Utf8,
         true,
         {"'/texts/a'b.txt' ends before its RTF document does: the file may be cut off. The "
          "text up to there was read."}},
    };
    for (const auto& c : cases) {
        // The encoding's name labels a failing case. The last case uses plain UTF-8, so its notice
        // comes from cutOff alone.
        SCOPED_TRACE(encodingName(c.encoding));
        EXPECT_EQ(readingNotices(file, c.encoding, c.cutOff), c.notices);
    }
}

} // namespace
} // namespace quorvel::output
