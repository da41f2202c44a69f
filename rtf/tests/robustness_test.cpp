// Damaged and hostile input: text or RtfError, never a crash, and always a
// document in normal form that the writer carries over unchanged.
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"
#include "rtf/tests/fixture_file.h"
#include "rtf/tests/test_support.h"

#include <gtest/gtest.h>
#include <random>

namespace quorvel::rtf {
namespace {

// Reads `bytes`, which must be read without error, and checks the result
// the way the fuzzer does.
Document readChecked(std::string_view bytes)
{
    // Reading without a report must not throw here. The checks that follow are the ones the fuzzer
    // makes on any input the reader accepts.
    const Document document = ReadRtf(bytes);
    EXPECT_EQ(document, Normalized(document));
    ReadReport report;
    EXPECT_EQ(ReadRtf(WriteRtf(document), report), document);
    EXPECT_TRUE(report.complete) << "the writer closes every group it opens";
    return document;
}

TEST(Robustness, EveryPrefixOfARealDocument)
{
    const std::string whole = FixtureBytes("libreoffice_shading.rtf");
    // A prefix is complete only if it reaches this last closing brace. For a file ending in "}\n"
    // of size S, the brace is at S-2, so only lengths S-1 and S count as complete.
    const std::size_t finalBrace = whole.rfind('}');
    // Every prefix from five bytes up to the whole file is read, and each one must give a document
    // rather than an error.
    for (std::size_t length = 5; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string_view prefix = std::string_view(whole).substr(0, length);
        readChecked(prefix);
        ReadReport report;
        // A second read with a report shows whether the reader saw every group closed.
        ReadRtf(prefix, report);
        EXPECT_EQ(report.complete, length > finalBrace) << "only a cut before the final brace";
    }
}

TEST(Robustness, HugeNumbersAreClamped)
{
    struct Case
    {
        const char* name;
        std::string rtf;
        Document expected;
    };
    const Case cases[] = {
        {"font size",
         R"({\rtf1\fs999999999999999999999 a})",
         {{{u"a", Format().size(kMaxFontHalfPoints)}}}},
        {"negative colour index",
         R"({\rtf1{\colortbl;\red1;}\cf-99999999999 a\cf1 b})",
         {{{u"a", {}}, {u"b", Format().colour(0x010000)}}}},
        {"unicode escape", R"({\rtf1\u-99999999999 ?a})", {{{u"\uFFFDa", {}}}}},
        {"fallback length, up to the group's end",
         R"({\rtf1{\uc99999999999 \u955 abc\par d}e})",
         {{{u"\u03BBe", {}}}}},
        {"negative fallback length", R"({\rtf1\uc-5 \u955 a})", {{{u"\u03BBa", {}}}}},
        {"binary length past the end", R"({\rtf1 a\bin99999999999 bc})", {{{u"a", {}}}}},
        {"negative binary length", R"({\rtf1 a\bin-5 b})", {{{u"ab", {}}}}},
        {"thousand-digit number",
         "{\\rtf1\\fs" + std::string(1000, '9') + " a}",
         {{{u"a", Format().size(kMaxFontHalfPoints)}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readChecked(c.rtf), c.expected);
    }
}

TEST(Robustness, UnbalancedAndTruncated)
{
    // Text read before a cut is kept, and text after the outermost group closes is dropped. An
    // escape whose digits are not hex, as in \'zz, keeps its letters as text. A lone \'82 under
    // \ansicpg932 gives no text at all.
    const std::pair<std::string_view, std::u16string_view> cases[] = {
        {R"({\rtf1 a{\b b)", u"ab"},
        {R"({\rtf1 a}}}b)", u"a"},
        {R"({\rtf1 a{\*\skipped never closed)", u"a"},
        {R"({\rtf1 a{\pict 0102)", u"a"},
        {R"({\rtf1 a\u955)", u"a\u03BB"},
        {R"({\rtf1 a\'e)", u"a"},
        {R"({\rtf1 a\'zz b})", u"azz b"},
        {R"({\rtf1 a\)", u"a"},
        {"{\\rtf1\\ansicpg932 \\'82", u""},
    };
    for (const auto& [rtf, text] : cases) {
        SCOPED_TRACE(rtf);
        // Printable shows non-ASCII code units as hex in failure messages.
        EXPECT_EQ(Printable(TextOf(readChecked(rtf))), Printable(text));
    }
}

TEST(Robustness, NestingDepthIsCapped)
{
    // "{\rtf1" opens the first group and depth-1 more braces follow, so nested(3) is
    // "{\rtf1{{x}}}", three groups deep.
    const auto nested = [](std::size_t depth) {
        return "{\\rtf1" + std::string(depth - 1, '{') + "x" + std::string(depth, '}');
    };
    // A depth of exactly 10000 is accepted and one more is rejected.
    EXPECT_EQ(TextOf(readChecked(nested(10000))), u"x");
    EXPECT_THROW(ReadRtf(nested(10001)), RtfError);
    // A million braces that are never closed still throw RtfError rather than giving a document.
    EXPECT_THROW(ReadRtf("{\\rtf1" + std::string(1'000'000, '{')), RtfError);
    // Skipped groups keep no state, so their depth costs nothing.
    EXPECT_EQ(TextOf(readChecked("{\\rtf1 a{\\*" + std::string(100'000, '{') + "}b")), u"a");
}

// Random bytes with RTF's syntax in them: what the fuzzer does, in brief,
// with a fixed seed.
TEST(Robustness, RandomRtfLikeBytes)
{
    // Pieces are joined with no separator, so "\fs" followed by "99999999999" becomes one control
    // word with that parameter. Likewise "\'8" followed by "0" forms a full hex escape.
    static const std::string_view kPieces[] = {
        "{",           "}",         "\\",         " ",           "a",         "\xe9",
        "\\'e9",       "\\'8",      "\\u",        "-",           "955",       "?",
        "\\uc",        "2",         "\\b",        "\\fs",        "\\cf",      "\\cb",
        "\\highlight", "\\chcbpat", "\\plain",    "\\par",       "\\*",       "\\pict",
        "\\bin",       "\\fonttbl", "\\colortbl", "\\red",       ";",         "\\f",
        "\\fcharset",  "128",       "\\ansicpg",  "932",         "65001",     "\\v",
        "\\rtlch",     "\\afs",     "\r\n",       "\\~",         "\\field",   "\\fldrslt",
        "\\fldinst",   "\\page",    "0",          "99999999999", "\\ul",      "\\upr",
        "\\ud",        "\\shp",     "\\shpinst",  "\\shptxt",    "\\nestrow", "10001",
        "78",          "\\'81",     "\\'80"};
    // A fixed seed makes every failing byte string reproducible, and SCOPED_TRACE prints it.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
    // Each input gets between 0 and 200 pieces after the "{\rtf1" start.
    std::uniform_int_distribution<int> length(0, 200);
    for (int i = 0; i < 3000; ++i) {
        std::string bytes = "{\\rtf1";
        for (int n = length(random); n > 0; --n)
            bytes += kPieces[piece(random)];
        SCOPED_TRACE(bytes);
        readChecked(bytes);
    }
}

} // namespace
} // namespace quorvel::rtf
