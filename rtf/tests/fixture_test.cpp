// Documents other programs wrote (see fixtures/README.md): their text and formats.
#include "rtf/rtf_reader.h"
#include "rtf/tests/fixture_file.h"
#include "rtf/tests/test_support.h"

#include <gtest/gtest.h>

namespace quorvel::rtf {
namespace {

// The format of `word`, which must lie within one run of the document.
CharFormat formatOf(const Document& document, std::u16string_view word)
{
    // Returns the format of the first run that contains the word whole. A word split across two
    // runs is found in neither, so the test fails rather than checking a neighbour's format.
    for (const Run& run : document.runs)
        if (run.text.find(word) != std::u16string::npos)
            return run.format;
    ADD_FAILURE() << "no run holds \"" << Printable(word) << "\"";
    // A default format lets the caller's comparison run on, since ADD_FAILURE has already failed
    // the test.
    return {};
}

struct WordFormat
{
    std::u16string_view word;
    CharFormat format;
};

// Checks each word in turn under its own trace, so a failing EXPECT_EQ names the word whose format
// differs.
void expectFormats(const Document& document, const std::vector<WordFormat>& words)
{
    for (const WordFormat& w : words) {
        SCOPED_TRACE(Printable(w.word));
        EXPECT_EQ(formatOf(document, w.word), w.format);
    }
}

// Both LibreOffice fixtures hold this text. It has a tab, two paragraph ends, and a line break
// read as U+2028 inside the second paragraph.
constexpr std::u16string_view kFodtText = u"Plain gold red underlined\tafter tab\n"
                                          u"Ελληνικά Кириллица العربية\u2028second line\n";
// Sizes are in half points, so 24 is 12 pt.
constexpr int kSize12 = 24;

// Shading written by LibreOffice reads back with the exact colours, for example gold as 0xFFD700.
TEST(LibreOfficeFixture, ShadingKeepsExactColours)
{
    const Document document = ReadRtf(FixtureBytes("libreoffice_shading.rtf"));
    EXPECT_EQ(Printable(TextOf(document)), Printable(kFodtText));
    // Each word must lie within a single run, so this also checks that runs break where the
    // formats change.
    expectFormats(document,
                  {
                      {u"Plain ", Format().size(kSize12)},
                      {u"gold", Format().size(kSize12).background(0xFFD700)},
                      {u"red underlined", Format().underline().size(kSize12).colour(0xB22222)},
                      {u"Ελληνικά", Format().bold().size(kSize12).background(0x87CEFA)},
                      {u"Кириллица", Format().italic().size(kSize12).background(0x90EE90)},
                      // LibreOffice writes the size of right-to-left text as \afs
                      // only, and leaves out its background.
                      {u"العربية", Format().size(32)},
                  });
}

// The same text with highlighting instead of shading gives palette colours: gold comes back as
// 0xFFFF00, and the 0x87CEFA behind the Greek word as 0x00FFFF.
TEST(LibreOfficeFixture, HighlightingSnapsToItsSixteenColours)
{
    const Document document = ReadRtf(FixtureBytes("libreoffice_highlighting.rtf"));
    EXPECT_EQ(Printable(TextOf(document)), Printable(kFodtText));
    expectFormats(document,
                  {
                      {u"gold", Format().size(kSize12).background(0xFFFF00)},
                      {u"Ελληνικά", Format().bold().size(kSize12).background(0x00FFFF)},
                      {u"Кириллица", Format().italic().size(kSize12).background(0x00FF00)},
                  });
}

// The document converted from HTML sets no font size, so none of these formats carries one.
TEST(LibreOfficeFixture, FromHtml)
{
    const Document document = ReadRtf(FixtureBytes("libreoffice_from_html.rtf"));
    EXPECT_EQ(Printable(TextOf(document)),
              Printable(u"Red bold italic yellow blue\ttab\nΕλληνικά Русский العربية\n"));
    // For "blue", text colour and background are both set, so the two must be kept apart.
    expectFormats(document, {
                                {u"Red", Format().colour(0xC00000)},
                                {u"bold", Format().bold()},
                                {u"italic", Format().italic()},
                                {u"yellow", Format().background(0xFFFF00)},
                                {u"blue", Format().colour(0xFFFFFF).background(0x3366CC)},
                                {u"Ελληνικά", Format().background(0xA0E0A0)},
                                {u"Русский", Format().background(0xE0A0A0)},
                            });
}

struct FixtureText
{
    const char* file;
    std::u16string_view text;
};

// Only text is compared here: these files exercise fields, text boxes, nested tables and code
// pages rather than formats.
TEST(OtherWritersFixtures, TextAsTheWriterMeantIt)
{
    // Table cells end in tabs and rows in paragraph ends, as in the reader's own table tests.
    const FixtureText fixtures[] = {
        {"snippets/abiword_hyperlink.rtf", u"See the example page for more.\n\n\n"},
        {"snippets/libreoffice_text_box.rtf",
         u"Words in the box.\nBefore the box. After the box.\nSecond paragraph.\n"},
        {"snippets/libreoffice_nested_table.rtf", u"Outer one\nInner one\tInner two\t\n\t\t\t\n"
                                                  u"Outer three\tOuter four\t\nAfter the table.\n"},
        {"snippets/word_japanese_latin_font.rtf", u"Lake j\u00E4rvi \u6E56\n"},
        {"snippets/mac_word_japanese.rtf",
         u"\u3053\u3093\u306B\u3061\u306F\u00A9\u00F7\nCaf\u00E9\n"},
        {"snippets/word_unicode_pair.rtf",
         u"Gr\u00FC\u00DFe aus \u041C\u043E\u0441\u043A\u0432\u0430\n"},
    };
    for (const FixtureText& fixture : fixtures) {
        SCOPED_TRACE(fixture.file);
        // Each check is traced by file name, so a failure names its fixture.
        EXPECT_EQ(Printable(TextOf(ReadRtf(FixtureBytes(fixture.file)))), Printable(fixture.text));
    }
}

} // namespace
} // namespace quorvel::rtf
