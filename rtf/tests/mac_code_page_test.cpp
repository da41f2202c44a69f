// Mac OS code pages, read as Apple's published mapping tables (ROMAN.TXT,
// JAPANESE.TXT, ...) have them: a character or two of each, and the single
// bytes of Apple's own that the Mac CJK pages add to their national standard.
#include "rtf/rtf_reader.h"
#include "rtf/tests/test_support.h"

#include <gtest/gtest.h>
#include <span>
#include <string>

namespace quorvel::rtf {
namespace {

struct MacCase
{
    const char* name;
    int number; // the code page, or the font's charset
    std::string_view bytes;
    std::u16string_view expected;
};

// Reads the RTF that `rtfOf` makes of each case.
template <class RtfOf> void expectTexts(std::span<const MacCase> cases, RtfOf rtfOf)
{
    for (const MacCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Printable(TextOf(ReadRtf(rtfOf(c)))), Printable(c.expected));
    }
}

TEST(MacCodePages, DocumentCodePages)
{
    const MacCase cases[] = {
        {"Roman", 10000, R"(\'8e)", u"\u00E9"},
        {"Japanese kana, then Apple's single bytes", 10001, R"(\'82\'a0\'fd\'fe\'ff\'a0\'80)",
         u"\u3042\u00A9\u2122\u2026\u00A0\\"},
        {"Japanese: 0x80 as the second byte of a character", 10001, R"(\'81\'80)", u"\u00F7"},
        {"Traditional Chinese", 10002, R"(\'b0\'ea\'fd\'80)", u"\u570B\u00A9\\"},
        {"Korean", 10003, R"(\'c1\'df\'81\'83)", u"\uC911\u20A9\u00A9"},
        {"Greek", 10006, R"(\'e1)", u"\u03B1"},
        {"Cyrillic", 10007, R"(\'80)", u"\u0410"},
        {"Simplified Chinese", 10008, R"(\'b9\'fa\'80\'fd)", u"\u56FD\u00FC\u00A9"},
        {"Romanian", 10010, R"(\'af)", u"\u0218"},
        {"Ukrainian", 10017, R"(\'a2)", u"\u0490"},
        {"Central European", 10029, R"(\'88)", u"\u0105"},
        {"Icelandic", 10079, R"(\'df)", u"\u00FE"},
        {"Turkish", 10081, R"(\'da)", u"\u011E"},
        {"Croatian", 10082, R"(\'a9)", u"\u0160"},
    };
    expectTexts(cases, [](const MacCase& c) {
        return "{\\rtf1\\mac\\ansicpg" + std::to_string(c.number) + " " + std::string(c.bytes) +
               "}";
    });
}

TEST(MacCodePages, FontCharsets)
{
    const MacCase cases[] = {
        {"Mac Roman", 77, R"(\'8e)", u"\u00E9"},
        {"Mac Shift-JIS", 78, R"(\'82\'a0\'fd)", u"\u3042\u00A9"},
        {"Mac Hangul", 79, R"(\'c1\'df)", u"\uC911"},
        {"Mac GB2312", 80, R"(\'b9\'fa)", u"\u56FD"},
        {"Mac Big5", 81, R"(\'b0\'ea)", u"\u570B"},
        {"Mac Greek", 85, R"(\'e1)", u"\u03B1"},
        {"Mac Turkish", 86, R"(\'da)", u"\u011E"},
        {"Mac East Europe", 88, R"(\'88)", u"\u0105"},
        {"Mac Russian", 89, R"(\'80)", u"\u0410"},
    };
    expectTexts(cases, [](const MacCase& c) {
        return "{\\rtf1\\ansi{\\fonttbl{\\f1\\fcharset" + std::to_string(c.number) + " F;}}\\f1 " +
               std::string(c.bytes) + "}";
    });
}

} // namespace
} // namespace quorvel::rtf
