/*
 * Writing a document and reading it back must give Normalized(document), not the input itself. The
 * hand-picked cases below cover formats, escapes, scripts and lone surrogates, and a seeded
 * generator supplies the random ones. NormalForm pins the rules Normalized applies: empty runs
 * dropped, equal neighbours merged, font size clamped and colours cut to 24 bits. It also checks
 * that normalizing twice changes nothing.
 */
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"
#include "rtf/tests/test_support.h"

#include <gtest/gtest.h>
#include <random>

namespace quorvel::rtf {
namespace {

// A name for SCOPED_TRACE paired with the document under test.
struct DocumentCase
{
    const char* name;
    Document document;
};

TEST(RoundTrip, WrittenDocumentsReadBackInNormalForm)
{
    // Each expectation is Normalized of the case, so the input may legitimately change. For
    // example, "neighbours of equal format merge" reads back as bold "ab" followed by a plain "c".
    const DocumentCase cases[] = {
        {"empty document", {}},
        {"only empty runs", {{{u"", Format().bold()}, {u"", {}}}}},
        {"plain text", {{{u"Hello, world.", {}}}}},
        {"every format",
         {{{u"b", Format().bold()},
           {u"i", Format().italic()},
           {u"u", Format().underline()},
           {u"s", Format().size(1)},
           {u"S", Format().size(kMaxFontHalfPoints)},
           {u"c", Format().colour(0x000000)},
           {u"C", Format().colour(0xFFFFFF)},
           {u"g", Format().background(0x000000)},
           {u"G", Format().colour(0x000000).background(0xFFFFFF)},
           {u"all", {true, true, true, 40, 0x123456, 0x654321}}}}},
        {"text that looks like RTF",
         {{{u"\\par {\\b x} \\u955? \\'e9 }{", {}}, {u"\\", Format().bold()}}}},
        {"spaces and digits right after control words",
         {{{u"  two", Format().bold()}, {u"1\n2\t3\u20284", Format().italic()}}}},
        {"paragraph ends, also first and last", {{{u"\n\na\n\n", {}}, {u"\n", Format().bold()}}}},
        {"scripts beyond ASCII",
         {{{u"Ελληνικά ", Format().background(0xFFD700)},
           {u"Кириллица ", Format().background(0x87CEFA)},
           {u"العربية ", Format().background(0x90EE90)},
           {u"中文 한국어 日本語 ", Format().colour(0xB22222)},
           {u"\U0001F600\U00010400", {}}}}},
        {"unpaired surrogates and noncharacters", {{{u"\xD800x\xDC00\xFFFF\xFFFE\x0000", {}}}}},
        {"control characters", {{{u"\x01\x02\r\x1F\x7F", Format().underline()}}}},
        {"neighbours of equal format merge",
         {{{u"a", Format().bold()}, {u"", {}}, {u"b", Format().bold()}, {u"c", {}}}}},
        {"sizes and colours out of range",
         {{{u"a", Format().size(-5)},
           {u"b", Format().size(100000)},
           {u"c", Format().colour(0xFF123456).background(0x1000000)}}}},
    };
    for (const DocumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string rtf = WriteRtf(c.document);
        // The written RTF is printed on failure so that the bytes can be inspected.
        EXPECT_EQ(ReadRtf(rtf), Normalized(c.document)) << rtf;
    }
}

TEST(RoundTrip, NormalForm)
{
    const DocumentCase cases[] = {
        {"empty runs dropped", {{{u"", {}}, {u"a", Format().bold()}, {u"", Format().italic()}}}},
        {"equal neighbours merged, also across an empty run",
         {{{u"a", {}}, {u"b", {}}, {u"", Format().bold()}, {u"c", {}}}}},
        {"font size clamped", {{{u"a", Format().size(-1)}, {u"b", Format().size(5000)}}}},
        {"colours cut to 24 bits", {{{u"a", Format().colour(0x01ABCDEF).background(0xFF000000)}}}},
    };
    // These are paired with cases by index, so both arrays must keep the same order and length.
    // Size -1 becomes the plain format of "a" and 5000 becomes kMaxFontHalfPoints. Background
    // 0xFF000000 becomes 0x000000 and stays set.
    const Document expected[] = {
        {{{u"a", Format().bold()}}},
        {{{u"abc", {}}}},
        {{{u"a", {}}, {u"b", Format().size(kMaxFontHalfPoints)}}},
        {{{u"a", Format().colour(0xABCDEF).background(0x000000)}}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(Normalized(cases[i].document), expected[i]);
        // Normalizing a normal document must change nothing.
        EXPECT_EQ(Normalized(expected[i]), expected[i]);
    }
}

// Documents of random runs: formats from a small set so that neighbours
// often share one, text mixing ASCII, the characters RTF escapes, line
// structure, other scripts, surrogates and control characters.
class RandomDocuments
{
public:
    explicit RandomDocuments(unsigned seed) : random_(seed) {}

    Document next()
    {
        Document document;
        // Zero runs is possible, so the empty document is covered too.
        const int runs = pick(0, 30);
        for (int i = 0; i < runs; ++i)
            document.runs.push_back({text(), format()});
        return document;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::optional<Rgb> colour()
    {
        // One draw in three gives no colour. Otherwise the colour is one of 0, 0x3F7F1F, 0x7EFE3E
        // or 0xBE7D5D, all within 24 bits, so neighbouring runs often match.
        if (pick(0, 2) == 0)
            return std::nullopt;
        return static_cast<Rgb>(pick(0, 3) * 0x3F7F1F);
    }

    CharFormat format()
    {
        CharFormat format;
        format.bold = pick(0, 1) == 1;
        format.italic = pick(0, 3) == 0;
        format.underline = pick(0, 3) == 0;
        // One draw in three sets a size in -2..4000, which reaches both sides of the clamped
        // range; the rest get 0.
        format.fontHalfPoints = pick(0, 2) == 0 ? pick(-2, 4000) : 0;
        format.colour = colour();
        format.background = colour();
        return format;
    }

    std::u16string text()
    {
        static const std::u16string_view kPieces[] = {
            u"a",      u"Z",      u" ",      u"7",      u"\\",     u"{",
            u"}",      u";",      u"?",      u"\n",     u"\t",     u"\u2028",
            u"\u00E9", u"\u03BB", u"\u0416", u"\u0627", u"\u4E2D", u"\U0001F600",
            u"\xD800", u"\xDFFF", u"\xFFFF", u"\x01",   u"\r",     u"\x7F"};
        std::u16string text;
        const int length = pick(0, 12);
        for (int i = 0; i < length; ++i)
            text += kPieces[pick(0, static_cast<int>(std::size(kPieces)) - 1)];
        return text;
    }

    std::mt19937 random_;
};

TEST(RoundTrip, RandomDocuments)
{
    // The fixed seed gives the same 500 documents on every run. ASSERT stops at the first failure
    // and reports its index and RTF.
    RandomDocuments documents(20240611);
    for (int i = 0; i < 500; ++i) {
        const Document document = documents.next();
        const std::string rtf = WriteRtf(document);
        ASSERT_EQ(ReadRtf(rtf), Normalized(document)) << "document " << i << ": " << rtf;
    }
}

} // namespace
} // namespace quorvel::rtf
