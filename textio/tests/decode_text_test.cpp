/*
 * Runs decodeTextFile over parameterised cases and checks the decoded text, the encoding and both
 * guess flags for each one. Every case carries its own name, which caseName gives gtest as the
 * instance name and PrintTo prints in failure messages. The suites cover byte order marks,
 * supplementary characters, paragraph breaks, the Windows-1252 fallback and unmarked UTF-16
 * detected from its NUL bytes.
 */
#include "textio/decode_text.h"

#include <gtest/gtest.h>
#include <string>

namespace quorvel {
namespace {

using namespace std::string_literals;

// Bytes of a file, the text they must give and the encoding they must be
// read in.
struct DecodeCase
{
    // Must be a valid gtest name, since caseName uses it as the instance name.
    const char* name;
    // Built with the s suffix so that embedded NUL bytes stay part of the string instead of ending
    // it.
    std::string bytes;
    std::u16string text;
    TextEncoding encoding;
};

// Without this, gtest would print the case's raw bytes in failure messages; the name alone is
// enough to find it.
void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class DecodeTextFile : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(DecodeTextFile, GivesTextAndEncoding)
{
    const DecodeCase& c = GetParam();
    // The std::string turns into a string_view that keeps its full length, NULs included.
    const DecodedText decoded = decodeTextFile(c.bytes);
    EXPECT_EQ(decoded.text, c.text);
    // The streamed encodingName adds the decoded encoding's name to a failure message.
    EXPECT_EQ(decoded.encoding, c.encoding) << encodingName(decoded.encoding);
    // Both flags must agree with the encoding: only Windows-1252 counts as a fallback, and only
    // the two unmarked UTF-16 values count as a guess.
    EXPECT_EQ(decoded.fellBackToWindows1252(), c.encoding == TextEncoding::Windows1252);
    EXPECT_EQ(decoded.guessedUtf16(), c.encoding == TextEncoding::Utf16LittleEndianUnmarked ||
                                          c.encoding == TextEncoding::Utf16BigEndianUnmarked);
}

// Gives each instance its DecodeCase name, e.g.
// ByteOrderMarks/DecodeTextFile.GivesTextAndEncoding/EmptyFile.
std::string caseName(const testing::TestParamInfo<DecodeCase>& info)
{
    return info.param.name;
}

// Short aliases that keep the case tables within line width.
constexpr TextEncoding Utf8 = TextEncoding::Utf8;
constexpr TextEncoding Utf8Bom = TextEncoding::Utf8WithBom;
constexpr TextEncoding Utf16LE = TextEncoding::Utf16LittleEndian;
constexpr TextEncoding Utf16BE = TextEncoding::Utf16BigEndian;
constexpr TextEncoding Cp1252 = TextEncoding::Windows1252;
constexpr TextEncoding Utf16LEGuess = TextEncoding::Utf16LittleEndianUnmarked;
constexpr TextEncoding Utf16BEGuess = TextEncoding::Utf16BigEndianUnmarked;

// `count` copies of `piece`.
std::string repeated(const std::string& piece, int count)
{
    // Plain concatenation; a count of zero or less gives an empty string.
    std::string out;
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

// The UTF-16 twin, used to build expected texts that match repeated byte patterns.
std::u16string repeated(const std::u16string& piece, int count)
{
    std::u16string out;
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

// Literals are split after a hex escape wherever the next letter is a hex digit: "\xFE" "a" stays
// two characters, while "\xFEa" would be read as one escape. In Utf16OddFinalByte, "a\0" gives 'a'
// and the leftover byte 'b' gives one U+FFFD. In Utf8MarkThenTruncatedSequences, E2 82 is a
// cut-short three-byte sequence and F0 9F 98 a cut-short four-byte one, so each becomes a single
// U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    ByteOrderMarks, DecodeTextFile,
    testing::Values(DecodeCase{"EmptyFile", ""s, u"", Utf8},
                    DecodeCase{"Utf8MarkRemoved", "\xEF\xBB\xBFwort"s, u"wort", Utf8Bom},
                    DecodeCase{"Utf8MarkOnly", "\xEF\xBB\xBF"s, u"", Utf8Bom},
                    // A mark is only one at the very start.
                    DecodeCase{"Utf8MarkInsideKept", "a\xEF\xBB\xBF"s, u"a\uFEFF", Utf8},
                    DecodeCase{"Utf16LittleEndian",
                               "\xFF\xFE"
                               "a\0\xE9\0\xAC\x20"s,
                               u"a\u00E9\u20AC", Utf16LE},
                    DecodeCase{"Utf16BigEndian", "\xFE\xFF\0a\0\xE9\x20\xAC"s, u"a\u00E9\u20AC",
                               Utf16BE},
                    DecodeCase{"Utf16MarkOnly", "\xFF\xFE"s, u"", Utf16LE},
                    DecodeCase{"Utf16OddFinalByte",
                               "\xFF\xFE"
                               "a\0b"s,
                               u"a\uFFFD", Utf16LE},
                    // Only the first mark is dropped; a second one is a character.
                    DecodeCase{"Utf16SecondMarkKept",
                               "\xFF\xFE\xFF\xFE"
                               "a\0"s,
                               u"\uFEFFa", Utf16LE},
                    // Bytes that are not UTF-8 after a UTF-8 mark are replaced, not re-read.
                    DecodeCase{"Utf8MarkThenIllFormed",
                               "\xEF\xBB\xBF"
                               "a\x80z"s,
                               u"a\uFFFDz", Utf8Bom},
                    // One replacement for each maximal ill-formed subpart.
                    DecodeCase{"Utf8MarkThenTruncatedSequences",
                               "\xEF\xBB\xBF\xE2\x82z\xF0\x9F\x98"s, u"\uFFFDz\uFFFD", Utf8Bom}),
    caseName);

// Characters above U+FFFF must come out as surrogate pairs: F0 9F 98 80 becomes D83D DE00, and F4
// 8F BF BF, the highest code point, becomes DBFF DFFF. The UTF-16 cases check that each byte order
// puts the pair's bytes together correctly.
INSTANTIATE_TEST_SUITE_P(
    SupplementaryCharacters, DecodeTextFile,
    testing::Values(
        DecodeCase{"Utf8FourByteSequences", "\xF0\x9F\x98\x80 \xF0\x9D\x94\xB8 \xF4\x8F\xBF\xBF"s,
                   u"\xD83D\xDE00 \xD835\xDD38 \xDBFF\xDFFF", Utf8},
        DecodeCase{"Utf8AllLengths", "A\xC3\xA9\xE2\x82\xAC\xF0\x90\x80\x80"s,
                   u"A\u00E9\u20AC\xD800\xDC00", Utf8},
        DecodeCase{"Utf16LittleEndianPair", "\xFF\xFE\x3D\xD8\x00\xDE"s, u"\xD83D\xDE00", Utf16LE},
        DecodeCase{"Utf16BigEndianPair", "\xFE\xFF\xD8\x3D\xDE\x00"s, u"\xD83D\xDE00", Utf16BE}),
    caseName);

// Each LF, CR LF and lone CR counts as one break, matched from left to right. In "\na\r" the
// leading LF and the trailing lone CR each become CR LF. CR CR LF reads as a lone CR and then a CR
// LF, giving two breaks. The same rules hold after UTF-16 and Windows-1252 decoding.
INSTANTIATE_TEST_SUITE_P(
    ParagraphBreaks, DecodeTextFile,
    testing::Values(DecodeCase{"LineFeed", "a\nb"s, u"a\r\nb", Utf8},
                    DecodeCase{"CarriageReturnLineFeed", "a\r\nb"s, u"a\r\nb", Utf8},
                    DecodeCase{"LoneCarriageReturn", "a\rb"s, u"a\r\nb", Utf8},
                    DecodeCase{"BreaksAtBothEnds", "\na\r"s, u"\r\na\r\n", Utf8},
                    DecodeCase{"OnlyBreaks", "\r\n\r\n"s, u"\r\n\r\n", Utf8},
                    // LF then CR is two breaks; CR CR LF is a lone CR and a CR LF.
                    DecodeCase{"LineFeedThenCarriageReturn", "a\n\rb"s, u"a\r\n\r\nb", Utf8},
                    DecodeCase{"CarriageReturnTwiceThenLineFeed", "a\r\r\nb"s, u"a\r\n\r\nb", Utf8},
                    DecodeCase{"Mixed", "one\r\ntwo\nthree\rfour\n\nfive\r\r"s,
                               u"one\r\ntwo\r\nthree\r\nfour\r\n\r\nfive\r\n\r\n", Utf8},
                    DecodeCase{"Utf16Mixed",
                               "\xFF\xFE"
                               "a\0\r\0b\0\n\0c\0\r\0\n\0"s,
                               u"a\r\nb\r\nc\r\n", Utf16LE},
                    DecodeCase{"Windows1252Mixed", "\x80\r\xE9\n"s, u"\u20AC\r\n\u00E9\r\n",
                               Cp1252},
                    // Other separators are characters, not paragraph breaks.
                    DecodeCase{"VerticalTabAndLineSeparatorKept",
                               "a\vb\xE2\x80\xA8"
                               "c"s,
                               u"a\vb\u2028c", Utf8}),
    caseName);

// Strict UTF-8 rejects overlong forms, encoded surrogates, values above U+10FFFF, cut-short
// sequences and stray continuation bytes. Any one of these sends the whole file to Windows-1252,
// so in WholeFileReread the valid pair C3 A9 reads as the two characters U+00C3 U+00A9 rather than
// U+00E9, and each byte becomes one unit.
INSTANTIATE_TEST_SUITE_P(
    FallbackToWindows1252, DecodeTextFile,
    testing::Values(
        DecodeCase{"EuroSign", "\x80"s, u"\u20AC", Cp1252},
        DecodeCase{"LatinSmallEWithAcute", "caf\xE9"s, u"caf\u00E9", Cp1252},
        // One bad byte makes the whole file Windows-1252, valid UTF-8 included.
        DecodeCase{"WholeFileReread", "\xC3\xA9 \xE9"s, u"\u00C3\u00A9 \u00E9", Cp1252},
        DecodeCase{"BadByteAtEnd", "caf\xC3\xA9\x99"s, u"caf\u00C3\u00A9\u2122", Cp1252},
        DecodeCase{"OverlongForm", "\xC0\xAF"s, u"\u00C0\u00AF", Cp1252},
        DecodeCase{"OverlongThreeBytes", "\xE0\x80\xAF"s, u"\u00E0\u20AC\u00AF", Cp1252},
        DecodeCase{"EncodedSurrogate", "\xED\xA0\x80"s, u"\u00ED\u00A0\u20AC", Cp1252},
        DecodeCase{"AboveUnicodeRange", "\xF4\x90\x80\x80"s, u"\u00F4\u0090\u20AC\u20AC", Cp1252},
        DecodeCase{"TruncatedSequence", "a\xE2\x82"s, u"a\u00E2\u201A", Cp1252},
        DecodeCase{"LoneContinuationByte", "\xBF"s, u"\u00BF", Cp1252},
        DecodeCase{"ByteFF", "\xFF"s, u"\u00FF", Cp1252}),
    caseName);

// UTF-16 without a byte order mark, told by its NUL bytes: at least 40 % of
// one parity, under 5 % of the other.
INSTANTIATE_TEST_SUITE_P(
    UnmarkedUtf16, DecodeTextFile,
    testing::Values(
        DecodeCase{"LittleEndian", "a\0b\0\r\0\n\0\xAC\x20"s, u"ab\r\n\u20AC", Utf16LEGuess},
        DecodeCase{"BigEndian", "\0a\0b\0\n\x20\xAC"s, u"ab\r\n\u20AC", Utf16BEGuess},
        // Not valid UTF-8 either: UTF-16 wins over Windows-1252.
        DecodeCase{"LatinLetterNotWindows1252", "\xE9\0t\0\xE9\0"s, u"\u00E9t\u00E9", Utf16LEGuess},
        DecodeCase{"OddFinalByte", "a\0b"s, u"a\uFFFD", Utf16LEGuess},
        DecodeCase{"FortyPercent", repeated("x\0"s, 40) + repeated("yz"s, 60),
                   repeated(u"x", 40) + repeated(u"\u7A79", 60), Utf16LEGuess},
        DecodeCase{"UnderFortyPercent", repeated("x\0"s, 39) + repeated("yz"s, 61),
                   repeated(u"x\0"s, 39) + repeated(u"yz", 61), Utf8},
        DecodeCase{"FewOnTheOtherParity", repeated("x\0"s, 96) + repeated("\0x"s, 4),
                   repeated(u"x", 96) + repeated(u"\u7800", 4), Utf16LEGuess},
        DecodeCase{"FivePercentOnTheOtherParity", repeated("x\0"s, 95) + repeated("\0x"s, 5),
                   repeated(u"x\0"s, 95) + repeated(u"\0x"s, 5), Utf8},
        // A stray NUL in UTF-8 text, and NULs everywhere, are not UTF-16.
        DecodeCase{"StrayNulInUtf8", "abc\0def"s, u"abc\0def"s, Utf8},
        DecodeCase{"OnlyNuls", "\0\0\0\0"s, u"\0\0\0\0"s, Utf8},
        DecodeCase{"SingleNul", "\0"s, u"\0"s, Utf8}),
    caseName);

} // namespace
} // namespace quorvel
