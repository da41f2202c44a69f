/*
 * The exact bytes WriteRtf produces are pinned here: a Windows-1252 header with font and colour
 * tables, seven-bit output, escapes for text, and each non-default format as a braced group with
 * shading for the background. bodyOf and colourTableOf cut out the parts being compared. The
 * streaming overload, fed by a RunSource that hands out runs in pieces, must give the same bytes
 * as writing the whole document, and deliver them to the ByteSink in writes of at least 1 MiB
 * except the last.
 */
#include "rtf/rtf_writer.h"
#include "rtf/tests/test_support.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace quorvel::rtf {
namespace {

// bodyOf takes the body to start after the first occurrence of this marker.
constexpr std::string_view kBodyStart = "\n\\pard\\plain\n";

// What the writer wrote after the header, without the closing brace.
std::string bodyOf(const std::string& rtf)
{
    const std::size_t start = rtf.find(kBodyStart);
    EXPECT_NE(start, std::string::npos) << rtf;
    EXPECT_TRUE(rtf.ends_with('}'));
    const std::size_t from = start + kBodyStart.size();
    // The length leaves out the final brace, so "...\n\pard\plain\nab}" gives "ab".
    return rtf.substr(from, rtf.size() - 1 - from);
}

std::string colourTableOf(const std::string& rtf)
{
    const std::size_t start = rtf.find("{\\colortbl");
    // The table ends at the first closing brace after its start. An empty string means no table
    // was written.
    return start == std::string::npos ? "" : rtf.substr(start, rtf.find('}', start) + 1 - start);
}

TEST(Writer, SevenBitAsciiWithTheHeaderTables)
{
    // The text mixes Latin-1, Greek, Cyrillic, Arabic, CJK, an astral character, a noncharacter
    // and a control character. This way the seven-bit check below also covers every kind of
    // escape.
    const Document document{{{u"Ascii \u00E9\u0391\u0416\u0627\u4E2D\U0001F600\xFFFF\x01", {}},
                             {u"x", Format().colour(0x102030).background(0xF0E0D0)}}};
    const std::string rtf = WriteRtf(document);
    EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg1252\\deff0")) << rtf;
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0"), std::string::npos) << rtf;
    // Entry 0 is empty. The text colour 0x102030 comes next as 16, 32, 48, followed by the
    // background 0xF0E0D0 as 240, 224, 208.
    EXPECT_EQ(colourTableOf(rtf),
              "{\\colortbl;\\red16\\green32\\blue48;\\red240\\green224\\blue208;}");
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
    })) << rtf;
}

TEST(Writer, TextEscapes)
{
    struct Case
    {
        const char* name;
        std::u16string_view text;
        std::string_view body;
    };
    // Code units above 0x7FFF are written as signed 16-bit values. 0xFFFF gives -1, and U+1F600 is
    // the pair 0xD83D and 0xDE00, which gives 55357-65536 = -10179 and 56832-65536 = -8704.
    const Case cases[] = {
        {"printable ASCII as it is", u"Abc 1+2=3?", "Abc 1+2=3?"},
        {"backslash and braces escaped", u"\\{}", R"(\\\{\})"},
        {"paragraph end", u"a\nb", "a\\par\nb"},
        {"tab and line break",
         u"a\tb\u2028"
         u"c",
         R"(a\tab b\line c)"},
        {"Latin-1 letter", u"\u00E9", R"(\u233?)"},
        {"code units above 0x7FFF are negative", u"\u8000\uFFFF", R"(\u-32768?\u-1?)"},
        {"surrogate pair as two escapes", u"\U0001F600", R"(\u-10179?\u-8704?)"},
        {"control characters and DEL escaped", u"\x01\r\x7F", R"(\u1?\u13?\u127?)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A run in the default format is written with no group around it, so the body is the
        // escaped text alone.
        EXPECT_EQ(bodyOf(WriteRtf({{{std::u16string(c.text), {}}}})), c.body);
    }
}

TEST(Writer, FormatsAsAGroupWithShadingForTheBackground)
{
    const CharFormat format =
        Format().bold().italic().underline().size(30).colour(0xABCDEF).background(0x123456);
    const std::string rtf = WriteRtf({{{u"plain ", {}}, {u"x", format}, {u" plain", {}}}});
    EXPECT_EQ(colourTableOf(rtf),
              "{\\colortbl;\\red171\\green205\\blue239;\\red18\\green52\\blue86;}");
    // Size 30 is written as \fs30. The text colour is table entry 1 and the background is entry 2,
    // written as \chshdng0\chcbpat2\cb2.
    EXPECT_EQ(bodyOf(rtf), R"(plain {\b\i\ul\fs30\cf1\chshdng0\chcbpat2\cb2 x} plain)");
    EXPECT_EQ(rtf.find("\\highlight"), std::string::npos);
}

TEST(Writer, EachColourOnceInTheTable)
{
    Document document;
    // The modulus keeps each background within 24 bits. Odd-indexed runs also take red as their
    // text colour.
    for (Rgb colour = 0; colour < 300; ++colour)
        document.runs.push_back(
            {u"w", colour % 2 ? Format().colour(0xFF0000).background(colour * 0x010101 % 0x1000000)
                              : Format().background(colour * 0x010101 % 0x1000000)});
    document.runs.push_back({u"w", Format().background(0xFF0000)});
    const std::string table = colourTableOf(WriteRtf(document));
    // The automatic entry, 300 backgrounds, and red once although it is a
    // text colour of many runs and the background of one.
    EXPECT_EQ(std::count(table.begin(), table.end(), ';'), 302);
}

// Runs handed out in pieces: each run of the document cut into pieces of
// `piece` characters, with empty runs between them.
class PiecedRuns : public RunSource
{
public:
    // Only a reference to the document is kept, so the document must outlive this source.
    PiecedRuns(const Document& document, std::size_t piece) : document_(document), piece_(piece) {}
    // Each run is preceded by an empty bold run, and its text goes out in slices of `piece` code
    // units. With piece 3, "wörd{xx" goes out as 3, 3 and 1 units. The writer must merge these
    // slices back into the bytes of the whole document.
    void forEachRun(const Visit& visit) const override
    {
        for (const Run& run : document_.runs) {
            visit(u"", Format().bold());
            const std::u16string_view text = run.text;
            for (std::size_t at = 0; at < text.size(); at += piece_)
                visit(text.substr(at, piece_), run.format);
        }
    }

private:
    const Document& document_;
    std::size_t piece_;
};

class CollectedBytes : public ByteSink
{
public:
    void write(std::string_view bytes) override
    {
        // The size of every write is recorded so the test can check how the output was chunked.
        pieces.push_back(bytes.size());
        all.append(bytes);
    }
    std::vector<std::size_t> pieces;
    std::string all;
};

TEST(Writer, RunsWrittenInPiecesGiveTheBytesOfTheWholeDocument)
{
    // Several megabytes of coloured words, each with its own background, so
    // that the bytes go out in several pieces.
    Document document;
    for (int word = 0; word < 200000; ++word) {
        // word % 97 gives 97 distinct shades. Words with word % 3 of 0 have no background, and
        // every eleventh separator is a paragraph end.
        const auto shade = static_cast<Rgb>(word % 97) * 0x020301;
        document.runs.push_back(
            {u"w\u00F6rd{" + std::u16string(static_cast<std::size_t>(word % 5), u'x'),
             word % 3 ? Format().background(shade) : Format()});
        document.runs.push_back(
            {word % 11 ? u" " : u"\n", word % 7 ? Format() : Format().italic()});
    }
    const std::string whole = WriteRtf(document);
    // Piece 1 hands out every character as its own run.
    for (const std::size_t piece : {1u, 3u, 1000u}) {
        const PiecedRuns runs(document, piece);
        CollectedBytes sink;
        // The colour table comes from UsedColours of the same pieced source.
        WriteRtf(runs, UsedColours(runs), sink);
        EXPECT_EQ(sink.all, whole) << piece;
        // All bytes must arrive in more than two writes, and each write except the last must be at
        // least 1 << 20 bytes.
        EXPECT_GT(sink.pieces.size(), 2u);
        for (std::size_t i = 0; i + 1 < sink.pieces.size(); ++i)
            EXPECT_GE(sink.pieces[i], std::size_t{1} << 20) << "piece " << i;
    }
}

} // namespace
} // namespace quorvel::rtf
