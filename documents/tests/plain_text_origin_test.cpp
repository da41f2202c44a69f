#include "documents/plain_text_origin.h"

#include <gtest/gtest.h>
#include <string>

namespace quorvel::documents {
namespace {

using namespace std::string_literals;

PlainTextOrigin originOf(const std::string& bytes)
{
    return PlainTextOrigin(bytes, decodeTextFile(bytes));
}

// An edited text (CR LF at every paragraph break, as the view holds it) is
// written in the file's encoding with the line end of its first break.
TEST(PlainTextOrigin, EditedTextKeepsTheEncodingAndTheFirstLineEnd)
{
    const struct
    {
        const char* name;
        std::string file;
        std::u16string edited;
        std::string saved;
    } cases[] = {
        {"LF", "one\ntwo\n"s, u"one\r\ntwo!\r\n", "one\ntwo!\n"s},
        {"CR LF", "one\r\ntwo"s, u"one\r\ntwo\r\nthree", "one\r\ntwo\r\nthree"s},
        {"lone CR", "one\rtwo"s, u"one!\r\ntwo", "one!\rtwo"s},
        {"mixed, CR LF first", "a\r\nb\nc\rd"s, u"a\r\nb\r\nc\r\nd!", "a\r\nb\r\nc\r\nd!"s},
        {"mixed, LF first", "a\nb\r\nc"s, u"a\r\nb\r\nc!", "a\nb\nc!"s},
        // The paragraph separator is a break: it is written as one.
        {"paragraph separator",
         "a\xE2\x80\xA9"
         "b\nc"s,
         u"a\r\nb\r\nc!", "a\nb\nc!"s},
        {"U+FDD0 is a character",
         "a\xEF\xB7\x90"
         "b"s,
         u"a\uFDD0b!",
         "a\xEF\xB7\x90"
         "b!"s},
        {"NUL", "abc\0def\n"s, u"abc\0def\r\ng"s, "abc\0def\ng"s},
        {"UTF-8 with a mark", "\xEF\xBB\xBFone\r\n"s, u"one\r\ntwo", "\xEF\xBB\xBFone\r\ntwo"s},
        {"UTF-8 with a mark, ill-formed bytes",
         "\xEF\xBB\xBF"
         "a\x80"s,
         u"a\uFFFD!",
         "\xEF\xBB\xBF"
         "a\xEF\xBF\xBD!"s},
        {"UTF-16LE",
         "\xFF\xFE"
         "a\0\n\0"s,
         u"a\r\nb",
         "\xFF\xFE"
         "a\0\n\0b\0"s},
        {"UTF-16BE, unpaired surrogate", "\xFE\xFF\0a\0\r\0\n"s, u"a\r\n\xD800",
         "\xFE\xFF\0a\0\r\0\n\xD8\x00"s},
        {"UTF-16BE without a mark", "\0a\0b\0\n"s, u"ab\r\nc", "\0a\0b\0\n\0c"s},
        {"Windows-1252", "caf\xE9\r\n"s, u"caf\u00E9\r\n\u20AC", "caf\xE9\r\n\x80"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlainTextOrigin origin = originOf(c.file);
        const PlainTextBytes saved = origin.bytesFor(c.edited);
        EXPECT_EQ(saved.bytes, c.saved);
        EXPECT_EQ(saved.encoding, origin.encoding());
        EXPECT_EQ(saved.missingCharacter, std::nullopt);
    }
}

TEST(PlainTextOrigin, WhatWindows1252LacksGoesToUtf8AndIsNamed)
{
    const PlainTextOrigin origin = originOf("caf\xE9\r\n"s);
    ASSERT_EQ(origin.encoding(), TextEncoding::Windows1252);
    const struct
    {
        std::u16string edited;
        std::string saved;
        char32_t missing;
    } cases[] = {
        {u"caf\u00E9\r\n\u03B1", "caf\xC3\xA9\r\n\xCE\xB1"s, U'\u03B1'},
        {u"\U0001F600 caf\u00E9", "\xF0\x9F\x98\x80 caf\xC3\xA9"s, U'\U0001F600'},
    };
    for (const auto& c : cases) {
        const PlainTextBytes saved = origin.bytesFor(c.edited);
        EXPECT_EQ(saved.bytes, c.saved);
        EXPECT_EQ(saved.encoding, TextEncoding::Utf8);
        EXPECT_EQ(saved.missingCharacter, c.missing);
    }
}

TEST(PlainTextOrigin, UneditedTextIsTheFileByteForByte)
{
    // Re-encoding would write CR LF for U+2029 and the lone CR, and lose the
    // mark's ill-formed byte: the file's own bytes are written instead, also
    // when an edit was undone by hand.
    const std::string file = "\xEF\xBB\xBF"
                             "a\xE2\x80\xA9"
                             "b\rc\r\nd\x80"s;
    PlainTextOrigin origin = originOf(file);
    const std::u16string text = u"a\r\nb\r\nc\r\nd\uFFFD";
    EXPECT_EQ(origin.bytesFor(text).bytes, file);
    origin.savedIn(TextEncoding::Utf8);
    EXPECT_EQ(origin.bytesFor(text).bytes, file);
    // Once edited, the last encoding saved in is used, with the first line end.
    EXPECT_EQ(origin.bytesFor(text + u"!").bytes, "a\rb\rc\rd\xEF\xBF\xBD!"s);
}

TEST(PlainTextOrigin, NewTextIsUtf8WithLf)
{
    const PlainTextBytes saved = PlainTextOrigin().bytesFor(u"\u03B1\r\n\r\nb");
    EXPECT_EQ(saved.bytes, "\xCE\xB1\n\nb"s);
    EXPECT_EQ(saved.encoding, TextEncoding::Utf8);
}

} // namespace
} // namespace quorvel::documents
