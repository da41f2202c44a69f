#include "rtf/rtf_reader.h"
#include "rtf/tests/test_support.h"

#include <gtest/gtest.h>

namespace quorvel::rtf {
namespace {

// The expected text writes paragraph ends as \n, \line as U+2028, and table cells as tabs.
struct TextCase
{
    const char* name;
    std::string_view rtf;
    std::u16string_view expected;
};

// Reads each case and compares only its text, ignoring formats and how the text is split into
// runs.
void expectTexts(const std::vector<TextCase>& cases)
{
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Printable(TextOf(ReadRtf(c.rtf))), Printable(c.expected));
    }
}

// Tokenizer rules. In \fs20 1\fs22-2 the space after 20 is the delimiter and is consumed, so the
// digit 1 is text. The minus after 22 ends that word, so "-2" is text too, giving "1-2". In "\b
// b" only the first of the two spaces is eaten.
TEST(ReaderText, ControlWordsSymbolsAndDelimiters)
{
    expectTexts({
        {"one space after a word is its delimiter", R"({\rtf1 a\b  b\b0 c})", u"a bc"},
        {"a digit after a word's number is text", R"({\rtf1\fs20 1\fs22-2})", u"1-2"},
        {"minus without digits ends the word", R"({\rtf1\b-x})", u"-x"},
        {"line ends in the file are not text", "{\\rtf1 a\r\nb\nc\rd}", u"abcd"},
        {"backslash before a line end ends a paragraph", "{\\rtf1 a\\\r\nb}", u"a\nb"},
        {"paragraph, line break and tab", R"({\rtf1 a\par b\line c\tab d})", u"a\nb\u2028c\td"},
        {"escaped backslash and braces", R"({\rtf1 \\ \{x\}})", u"\\ {x}"},
        {"no-break space, optional and non-breaking hyphen", R"({\rtf1 a\~b\-c\_d})",
         u"a\u00A0bc\u2011d"},
        {"dashes, quotes and bullet",
         R"({\rtf1\emdash\endash\lquote\rquote\ldblquote\rdblquote\bullet})",
         u"\u2014\u2013\u2018\u2019\u201C\u201D\u2022"},
        {"unknown words and symbols add nothing", R"({\rtf1 a\foo12 b\|c\:d})", u"abcd"},
        {"a literal tab is a tab, other control bytes are dropped",
         "{\\rtf1 a\tb\x01\x7f"
         "c}",
         u"a\tb\x7f"
         u"c"},
        {"binary data is skipped whole",
         "{\\rtf1 a\\bin4 {}\\\x80"
         "b}",
         u"ab"},
        {"page and section breaks end an open paragraph only",
         R"({\rtf1 a\page b\par\sect c\par\page})", u"a\nb\nc\n"},
        {"table cells and rows", R"({\rtf1 a\cell b\cell\row c})", u"a\tb\t\nc"},
        {"hidden text is not read", R"({\rtf1 a{\v hidden}b\v c\v0 d})", u"abd"},
        {"text after the outermost group is ignored", R"({\rtf1 a}b{c})", u"a"},
    });
}

TEST(ReaderText, UnicodeEscapesAndTheirFallbacks)
{
    expectTexts({
        {"one fallback character skipped by default", R"({\rtf1 \u955?x})", u"\u03BBx"},
        {"negative N is a code unit above 0x7FFF", R"({\rtf1 \u-3913?})", u"\uF0B7"},
        {"surrogate pair as two escapes", R"({\rtf1 \u-10179?\u-8704?})", u"\U0001F600"},
        {"N up to 65535 read as it is", R"({\rtf1 \u65533?})", u"\uFFFD"},
        {"N out of 16-bit range is a replacement", R"({\rtf1 \u70000?})", u"\uFFFD"},
        {"\\'hh counts as one fallback character", R"({\rtf1 \u1074\'e2x})", u"\u0432x"},
        {"\\uc2 skips two", R"({\rtf1\uc2 \u12354\'82\'a0x})", u"\u3042x"},
        {"\\uc0 skips none", R"({\rtf1\uc0 \u955 x})", u"\u03BBx"},
        {"a control word can be the fallback", R"({\rtf1 \u8212\emdash x})", u"\u2014x"},
        {"the fallback ends at a group boundary", R"({\rtf1\uc3 {\u955}x})", u"\u03BBx"},
        {"the fallback ends at the next \\u", R"({\rtf1\uc1 \u955\u956?})", u"\u03BB\u03BC"},
        {"\\uc belongs to its group", R"({\rtf1 {\uc2 a}\u955 ab})", u"a\u03BBb"},
        {"the fallback is skipped in hidden text too", R"({\rtf1 {\v\u955?}x})", u"x"},
    });
}

// Bytes from \'hh and literal bytes above 0x7F are decoded in a code page. A font's \fcharset or
// \cpg chooses it. Without one, the document's \ansicpg, \pc, \pca or \mac applies, and otherwise
// 1252. Charset 0 pins 1252 even under \ansicpg1251, while charset 1 follows the document. A
// double-byte lead byte may pair with a literal trail byte, as \'83A does.
TEST(ReaderText, BytesInTheDocumentsCodePage)
{
    expectTexts({
        {"Windows-1252 by default", R"({\rtf1 \'e9\'80})", u"\u00E9\u20AC"},
        {"\\ansicpg1250", R"({\rtf1\ansi\ansicpg1250 \'9a})", u"\u0161"},
        {"\\ansicpg1251", R"({\rtf1\ansi\ansicpg1251 \'c0})", u"\u0410"},
        {"\\ansicpg1253", R"({\rtf1\ansi\ansicpg1253 \'e1})", u"\u03B1"},
        {"\\ansicpg1254", R"({\rtf1\ansi\ansicpg1254 \'fe})", u"\u015F"},
        {"\\ansicpg1255", R"({\rtf1\ansi\ansicpg1255 \'e0})", u"\u05D0"},
        {"\\ansicpg1256", R"({\rtf1\ansi\ansicpg1256 \'c7})", u"\u0627"},
        {"\\ansicpg1257", R"({\rtf1\ansi\ansicpg1257 \'f0})", u"\u0161"},
        {"\\ansicpg1258", R"({\rtf1\ansi\ansicpg1258 \'d0})", u"\u0110"},
        {"\\ansicpg437", R"({\rtf1\ansi\ansicpg437 \'82})", u"\u00E9"},
        {"\\pc is code page 437", R"({\rtf1\pc \'82})", u"\u00E9"},
        {"\\pca is code page 850", R"({\rtf1\pca \'d0})", u"\u00F0"},
        {"\\mac is Mac Roman", R"({\rtf1\mac \'8e})", u"\u00E9"},
        {"\\ansicpg wins over a later \\ansi", R"({\rtf1\ansicpg1251\ansi \'c0})", u"\u0410"},
        {"an unknown code page is read as 1252", R"({\rtf1\ansicpg4242 \'e9})", u"\u00E9"},
        {"literal bytes above 0x7F are decoded too", "{\\rtf1\\ansicpg1251 \xc0}", u"\u0410"},
        {"a font's charset gives its code page",
         R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\'e9{\f1\'c0}\'e9})",
         u"\u00E9\u0410\u00E9"},
        {"the default font's charset applies without \\f",
         R"({\rtf1\deff1{\fonttbl{\f1\fcharset161 Greek;}}\'e1})", u"\u03B1"},
        {"a font's \\cpg gives its code page", R"({\rtf1{\fonttbl{\f1\cpg1256 A;}}\f1\'c7})",
         u"\u0627"},
        {"charset 0 is Windows-1252 whatever the document's code page",
         R"({\rtf1\ansicpg1251{\fonttbl{\f0\fcharset0 Arial;}}\f0\'c0})", u"\u00C0"},
        {"the default charset 1 follows the document's code page",
         R"({\rtf1\ansicpg1251{\fonttbl{\f0\fcharset1 Arial;}}\f0\'c0})", u"\u0410"},
        {"double-byte characters from \\'hh pairs", R"({\rtf1\ansicpg932 \'82\'a0})", u"\u3042"},
        {"a double-byte character with a literal second byte", R"({\rtf1\ansicpg932 \'83A})",
         u"\u30A2"},
        {"double-byte text of a font", R"({\rtf1{\fonttbl{\f1\fcharset134 SimSun;}}\f1\'b9\'fa})",
         u"\u56FD"},
        {"UTF-8 code page", "{\\rtf1\\ansicpg65001 \\'ce\\'bb\xce\xbc}", u"\u03BB\u03BC"},
    });
}

// Destinations whose contents never reach the document: header tables, starred groups, field
// instructions, pictures, objects, notes, headers, footers and list numbers. Only field results
// and body text remain. \bin N skips N raw bytes even when they are braces: in {\pict\bin3
// }}}89ab} the three braces are data and the fourth closes the picture. A destination word in the
// outermost group skips nothing.
TEST(ReaderText, DestinationsWithoutBodyText)
{
    expectTexts({
        {"header tables",
         R"({\rtf1{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red1\green2\blue3;})"
         R"({\stylesheet{\s0 Normal;}}{\info{\title T}{\author A}}body})",
         u"body"},
        {"a font table without inner groups", R"({\rtf1{\fonttbl\f0\fswiss Helvetica;}body})",
         u"body"},
        {"starred destinations, known or not", R"({\rtf1 a{\*\generator G;}{\*\foo {x}y}b})",
         u"ab"},
        {"field instruction skipped, result read",
         R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}} end})", u"link end"},
        {"field instruction without the star", R"({\rtf1{\field{\fldinst PAGE}{\fldrslt 7}}})",
         u"7"},
        {"picture data with braces in binary", "{\\rtf1 a{\\pict\\bin3 }}}89ab}b}", u"ab"},
        {"pictures inside shapes", R"({\rtf1 a{\*\shppict{\pict 89ab}}{\nonshppict{\pict 01}}b})",
         u"ab"},
        {"objects", R"({\rtf1 a{\object{\*\objdata 0102}{\result{\pict 01}}}b})", u"ab"},
        {"footnotes, headers, footers and comments",
         R"({\rtf1 a{\footnote note}{\header h}{\footerr f}{\annotation c}b})", u"ab"},
        {"list numbers", R"({\rtf1{\listtext 1.\tab}{\pntext 2.}item})", u"item"},
        {"escaped braces do not end a skipped group", R"({\rtf1{\*\x \} \{ \\}ok})", u"ok"},
        {"a destination word in the outermost group skips nothing", R"({\rtf1\info a})", u"a"},
        {"a starred group without a word", R"({\rtf1 a{\* b}c})", u"ac"},
        {"the copy of nested tables for other readers", R"({\rtf1 a{\nonesttables b\par}c})",
         u"ac"},
    });
}

// These destinations are read even when starred or nested in shapes. A nested table row ends at
// the \nestrow inside \nesttableprops. Text-box text is read once, though \shprslt repeats it, and
// is set off by paragraph ends from the paragraph it is anchored in: "a " and " b" stay apart from
// "box".
TEST(ReaderText, DestinationsReadAlsoAfterTheStar)
{
    expectTexts({
        {"a field result after the star",
         R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\*\fldrslt link}} end})", u"link end"},
        {"a nested table row ends at the \\nestrow of its properties",
         R"({\rtf1 a\nestcell b\nestcell{\*\nesttableprops\trowd\cellx1\cellx2\nestrow}c})",
         u"a\tb\t\nc"},
        {"\\upr is read in its \\ud version", R"({\rtf1 a{\upr{b}{\*\ud{\u955?}}}c})", u"a\u03BBc"},
        {"a text box, apart from the paragraph it is anchored in",
         R"({\rtf1 a {\shp{\*\shpinst\shpleft0{\sp{\sn shapeType}{\sv 202}}{\shptxt box}})"
         R"({\shprslt{\*\do\dobxcolumn{\dptxbx{\dptxbxtext box}}}}} b\par})",
         u"a \nbox\n b\n"},
        {"text boxes in a group of shapes, in order",
         R"({\rtf1{\shpgrp{\*\shpinst{\shp{\*\shpinst{\shptxt one\par}}})"
         R"({\shp{\*\shpinst{\shptxt{\b two}\par}}}}}})",
         u"one\ntwo\n"},
    });
}

// Holds the exact run list, so both the merging and the splitting of runs are checked, not just
// the text.
struct FormatCase
{
    const char* name;
    std::string_view rtf;
    Document expected;
};

// Compares whole documents through Document's equality of runs and their formats.
void expectDocuments(const std::vector<FormatCase>& cases)
{
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadRtf(c.rtf), c.expected);
    }
}

// A closing brace restores the format that was in force at its opening brace. Neighbouring runs
// merge whenever their formats are equal, even across groups, and groups without text leave no
// run. \fs is clamped: 0 or a negative size means no size, and 99999 becomes kMaxFontHalfPoints.
// Under \rtlch the associated words \ab, \ai and \afs apply, and the later of \rtlch and \ltrch
// decides. So "c" (\ltrch\rtlch\ai) is italic at 24, while "d" (\rtlch\ab\ltrch) is only size 24.
TEST(ReaderFormat, CharacterFormatsFollowTheGroups)
{
    expectDocuments({
        {"bold on and off",
         R"({\rtf1 a\b b\b0 c\b1 d})",
         {{{u"a", {}}, {u"b", Format().bold()}, {u"c", {}}, {u"d", Format().bold()}}}},
        {"a group keeps its formats to itself",
         R"({\rtf1 a{\i b{\ul c}d}e})",
         {{{u"a", {}},
           {u"b", Format().italic()},
           {u"c", Format().italic().underline()},
           {u"d", Format().italic()},
           {u"e", {}}}}},
        {"underline kinds and their ends",
         R"({\rtf1\uldb a\ulnone b\ulwave c\ul0 d\ulw e})",
         {{{u"a", Format().underline()},
           {u"b", {}},
           {u"c", Format().underline()},
           {u"d", {}},
           {u"e", Format().underline()}}}},
        {"font size, clamped",
         R"({\rtf1\fs28 a\fs0 b\fs99999 c\fs-4 d})",
         {{{u"a", Format().size(28)},
           {u"b", {}},
           {u"c", Format().size(kMaxFontHalfPoints)},
           {u"d", {}}}}},
        {"\\plain resets the character formats",
         R"({\rtf1\b\i\ul\fs30 a\plain b})",
         {{{u"a", Format().bold().italic().underline().size(30)}, {u"b", {}}}}},
        {"\\pard keeps them", R"({\rtf1\b a\par\pard b})", {{{u"a\nb", Format().bold()}}}},
        {"equal formats merge across groups",
         R"({\rtf1{\b a}{\b b}\b c})",
         {{{u"abc", Format().bold()}}}},
        {"groups without text leave no runs", R"({\rtf1 a{\b}{\i{}}b})", {{{u"ab", {}}}}},
        {"right-to-left runs take the associated formats",
         R"({\rtf1\fs24\afs24 a{\rtlch\ab\afs32 b}{\ltrch\rtlch\ai c}{\rtlch\ab\ltrch d}})",
         {{{u"a", Format().size(24)},
           {u"b", Format().bold().size(32)},
           {u"c", Format().italic().size(24)},
           {u"d", Format().size(24)}}}},
    });
}

// Slot 0 is automatic, then red is 1, green is 2, the empty entry 3 reads as automatic, and blue
// is 4.
constexpr std::string_view kColours =
    R"({\colortbl;\red255\green0\blue0;\red0\green128\blue0;;\red0\green0\blue255;})";

std::string withColours(std::string_view body)
{
    return "{\\rtf1" + std::string(kColours) + std::string(body) + "}";
}

// A background may come from \highlight, \chcbpat or \cb, in that order of precedence. Index 0 or
// an automatic entry counts as no colour and lets a lower word show: \highlight0\chcbpat2 gives
// green. An index past the table means no colour. A table without a leading ';' makes index 0 a
// real colour. Components are clamped to 0..255, and a missing one is 0, so \red999\blue-5 gives
// 0xFF0000.
TEST(ReaderFormat, ColoursFromTheColourTable)
{
    const Rgb red = 0xFF0000, green = 0x008000, blue = 0x0000FF;
    expectDocuments({
        {"text colour",
         withColours(R"(\cf1 a\cf4 b\cf0 c)"),
         {{{u"a", Format().colour(red)}, {u"b", Format().colour(blue)}, {u"c", {}}}}},
        {"background from each of the three words",
         withColours(R"({\highlight1 a}{\chshdng0\chcbpat2 b}{\cb4 c})"),
         {{{u"a", Format().background(red)},
           {u"b", Format().background(green)},
           {u"c", Format().background(blue)}}}},
        {"highlighting shows over shading, shading over \\cb",
         withColours(R"({\cb1\chcbpat2\highlight4 a}{\cb1\chcbpat2 b})"),
         {{{u"a", Format().background(blue)}, {u"b", Format().background(green)}}}},
        {"index 0 or an automatic entry is no background",
         withColours(R"({\highlight0\chcbpat2 a}{\chcbpat3 b}{\highlight3\cb1 c})"),
         {{{u"a", Format().background(green)}, {u"b", {}}, {u"c", Format().background(red)}}}},
        {"an index past the table is no colour",
         withColours(R"(\cf9\chcbpat99 a)"),
         {{{u"a", {}}}}},
        {"\\plain removes the colours",
         withColours(R"(\cf1\highlight2 a\plain b)"),
         {{{u"a", Format().colour(red).background(green)}, {u"b", {}}}}},
        {"the first entry can be a colour",
         R"({\rtf1{\colortbl\red1\green2\blue3;}\cf0 a})",
         {{{u"a", Format().colour(0x010203)}}}},
        {"components are clamped and default to 0",
         R"({\rtf1{\colortbl;\red999\blue-5;}\cf1 a})",
         {{{u"a", Format().colour(0xFF0000)}}}},
    });
}

// complete is true when the input reaches the brace that closes the outermost group.
struct CompletenessCase
{
    const char* name;
    std::string_view rtf;
    std::u16string_view expected;
    bool complete;
};

// A truncated document still yields everything read before the cut, with report.complete false.
// Bytes after the final brace are ignored and leave it true. A brace escaped or inside \bin data
// does not count as the final brace.
TEST(ReaderCompleteness, ACutOffDocumentIsReadAndReported)
{
    using namespace std::string_view_literals;
    const CompletenessCase cases[] = {
        {"complete", R"({\rtf1 a{\b b}\par c})", u"ab\nc", true},
        {"line ends and NULs after the final brace", "{\\rtf1 a}\r\n\0\0"sv, u"a", true},
        {"text after the final brace", R"({\rtf1 a}b{c)", u"a", true},
        {"a skipped group closed just before the final brace", R"({\rtf1 a{\*\x y}})", u"a", true},
        {"cut in the middle of text", R"({\rtf1 Hello, wor)", u"Hello, wor", false},
        {"cut inside a nested group", R"({\rtf1 a{\b b{\i c)", u"abc", false},
        {"cut inside the header's font table", R"({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}{\f1 Ti)",
         u"", false},
        {"cut inside a skipped destination", R"({\rtf1 a{\*\generator Wri)", u"a", false},
        {"missing only the final brace", R"({\rtf1 a\par b{\b c}\par)", u"a\nbc\n", false},
        {"nothing after the header word", R"({\rtf1)", u"", false},
        {"an escaped brace is not the final brace", R"({\rtf1 a\})", u"a}", false},
        {"cut in a control word", R"({\rtf1 a\pa)", u"a", false},
        {"cut after a backslash", R"({\rtf1 a\)", u"a", false},
        {"cut in a hex escape", R"({\rtf1 a\'e)", u"a", false},
        {"cut inside binary data", R"({\rtf1 a{\pict\bin10 0123)", u"a", false},
        {"a brace inside binary data closes nothing", R"({\rtf1 a\bin1 })", u"a", false},
    };
    for (const CompletenessCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReadReport report{.complete = !c.complete}; // the reader must set it either way
        const Document document = ReadRtf(c.rtf, report);
        EXPECT_EQ(Printable(TextOf(document)), Printable(c.expected));
        EXPECT_EQ(report.complete, c.complete);
        // The overload without a report must read the same document, so reporting never changes
        // what is read.
        EXPECT_EQ(ReadRtf(c.rtf), document);
    }
}

// Input must start with an opening brace followed by \rtf in any letter case, with no leading
// space or byte-order mark. StartsLikeRtf and ReadRtf must agree on this, and a header with no
// body reads without throwing.
TEST(ReaderErrors, WhatIsNotRtfIsRefused)
{
    for (std::string_view bytes :
         {"", "{", "{\\rt", "hello", " {\\rtf1 a}", "{\\rtx1 a}", "\xef\xbb\xbf{\\rtf1 a}"}) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(StartsLikeRtf(bytes));
        EXPECT_THROW(ReadRtf(bytes), RtfError);
    }
    for (std::string_view bytes : {"{\\rtf", "{\\rtf1", "{\\RTF1 a}", "{\\Rtf1"}) {
        SCOPED_TRACE(bytes);
        EXPECT_TRUE(StartsLikeRtf(bytes));
        EXPECT_NO_THROW(ReadRtf(bytes));
    }
}

// Only the shape of the message is fixed: it must mention RTF and contain no line break.
TEST(ReaderErrors, TheErrorSaysWhyInOneLine)
{
    try {
        ReadRtf("plain text");
        FAIL() << "no RtfError";
    } catch (const RtfError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("RTF"), std::string::npos);
        EXPECT_EQ(what.find('\n'), std::string::npos);
    }
}

} // namespace
} // namespace quorvel::rtf
