#include "textio/decode_text.h"
#include "textio/line_end.h"

#include <gtest/gtest.h>
#include <string>

namespace quorvel {
namespace {

using namespace std::string_literals;

// The line end a file is written back with is that of its first break, seen
// before decoding makes every break CR LF.
TEST(LineEnd, FirstBreakOfTheFileDecides)
{
    const struct
    {
        const char* name;
        std::string bytes;
        LineEnd lineEnd;
    } cases[] = {
        {"no break", "one line"s, LineEnd::Lf},
        {"empty", ""s, LineEnd::Lf},
        {"LF", "a\nb\r\nc"s, LineEnd::Lf},
        {"CR LF", "a\r\nb\nc\rd"s, LineEnd::CrLf},
        {"lone CR", "a\rb\r\n"s, LineEnd::Cr},
        {"CR at the very end", "a\r"s, LineEnd::Cr},
        {"CR LF at the very end", "a\r\n"s, LineEnd::CrLf},
        {"paragraph separator only",
         "a\xE2\x80\xA9"
         "b"s,
         LineEnd::Lf},
        {"UTF-16LE CR LF",
         "\xFF\xFE"
         "a\0\r\0\n\0"s,
         LineEnd::CrLf},
        {"UTF-16BE lone CR", "\xFE\xFF\0a\0\r\0b"s, LineEnd::Cr},
        {"Windows-1252 CR LF", "caf\xE9\r\n"s, LineEnd::CrLf},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeTextFile(c.bytes).lineEnd, c.lineEnd) << c.name;
}

TEST(LineEnd, EveryCrLfTakesTheLineEnd)
{
    const std::u16string text = u"one\r\ntwo\r\n\r\nthree\u2029four\r\n";
    EXPECT_EQ(withLineEnds(text, LineEnd::Lf), u"one\ntwo\n\nthree\u2029four\n");
    EXPECT_EQ(withLineEnds(text, LineEnd::Cr), u"one\rtwo\r\rthree\u2029four\r");
    EXPECT_EQ(withLineEnds(text, LineEnd::CrLf), text);
    // A CR or LF on its own is no CR LF: it stays.
    EXPECT_EQ(withLineEnds(u"a\rb\nc\n\rd", LineEnd::Lf), u"a\rb\nc\n\rd");
}

} // namespace
} // namespace quorvel
