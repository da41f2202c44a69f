/*
 * Tests that BytesToSave writes a .txt name, in any letter case, as UTF-8 plain text, and every
 * other name as RTF that reads back unchanged.
 */
#include "documents/bytes_to_save.h"
#include "rtf/rtf_reader.h"

#include <gtest/gtest.h>
#include <string>

namespace quorvel::documents {
namespace {

using namespace std::string_literals;

// A two-run document whose second run has a background set, so an RTF round trip must keep formats
// as well as text.
rtf::Document documentOf(std::u16string first, std::u16string second)
{
    rtf::Document document;
    document.runs.push_back({std::move(first), {}});
    document.runs.push_back({std::move(second), {}});
    document.runs.back().format.background = 0x00FF00;
    return document;
}

// Bytes as Qt's QString::toUtf8 writes them: an unpaired surrogate is '?'.
// An RTF document has no line end of its own: LF, as a new text has.
TEST(BytesToSave, TxtIsUtf8WithLfBreaks)
{
    // The surrogate cases show that runs are joined before encoding: a high surrogate ending one
    // run pairs with a low one starting the next, while unpaired ones become '?'.
    const struct
    {
        const char* name;
        rtf::Document document;
        std::string bytes;
    } cases[] = {
        {"breaks and a line separator", documentOf(u"one\ntwo", u"\u2028three\n"),
         "one\ntwo\xE2\x80\xA8three\n"},
        {"characters beyond ASCII", documentOf(u"caf\u00E9 \u20AC", u"\U0001F600"),
         "caf\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"unpaired surrogates", documentOf(u"a\xDC00\xD800", u"b\xD800"), "a??b?"},
        {"a surrogate pair across two runs", documentOf(u"a\xD83D", u"\xDE00"),
         "a\xF0\x9F\x98\x80"},
        {"nothing", rtf::Document{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BytesToSave("/tmp/Saved.TXT", c.document), c.bytes);
    }
}

TEST(BytesToSave, EveryOtherNameIsRtfWithTheColours)
{
    const rtf::Document document = documentOf(u"plain\n", u"green");
    // Only the extension of the last part counts, so "saved.txt.rtf" and a file under a folder
    // named ".txt" still give RTF.
    for (const char* fileName : {"saved.rtf", "saved", "saved.txt.rtf", ".txt/saved"}) {
        SCOPED_TRACE(fileName);
        const std::string bytes = BytesToSave(fileName, document);
        EXPECT_TRUE(bytes.starts_with("{\\rtf1")) << bytes;
        EXPECT_EQ(rtf::ReadRtf(bytes), document);
    }
}

} // namespace
} // namespace quorvel::documents
