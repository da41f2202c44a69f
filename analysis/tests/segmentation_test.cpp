/*
 * Checks how segment splits UTF-16 text into tokens for each InputFormat, each with a normalised
 * string and a span of positions. It also checks the helpers IsWordLetter, LowerCodeUnit and
 * ParagraphsOf. Running-text formats keep letter runs: the standard one lowercases them, and the
 * Arabic one drops vowel marks and unifies alef forms. The lines format gives one token per
 * paragraph, and the delimited formats split at a single space or tab. A CR LF pair counts as one
 * position, and in the running-text and delimited formats each span starts where the previous one
 * ended.
 */
#include "analysis/parse_integer.h"
#include "analysis/segmentation.h"
#include "analysis/utf8_encoding.h"
#include "analysis/word_letters.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quorvel {
namespace {

// A token as the tests see it: its string plus the start and length of its span. The defaulted ==
// lets whole vectors be compared.
struct Token
{
    std::u16string string;
    uint32_t position;
    uint32_t length;
    bool operator==(const Token&) const = default;
};

// gtest uses PrintTo in failure messages, and the string goes out as UTF-8.
void PrintTo(const Token& t, std::ostream* os)
{
    *os << "{\"" << ToUtf8(t.string) << "\", position " << t.position << ", length " << t.length
        << "}";
}

struct SegmentationCase
{
    const char* name;
    InputFormat format;
    std::u16string text;
    std::vector<Token> expected;
};

// Flattens a TokenList into comparable tokens. The qualified call reaches the library's segment,
// not this two-argument helper.
std::vector<Token> segment(std::u16string_view text, InputFormat format)
{
    TokenList list;
    quorvel::segment(list, text, format);
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < list.size(); ++i)
        tokens.push_back(
            {std::u16string(list.string(i)), list.record(i).position, list.record(i).length});
    return tokens;
}

class SegmentationTest : public ::testing::TestWithParam<SegmentationCase>
{
};

TEST_P(SegmentationTest, TokensAndSpans)
{
    EXPECT_EQ(segment(GetParam().text, GetParam().format), GetParam().expected);
}

// The vocalised Arabic word ahmad: alef with hamza above, fatha, hah, sukun,
// meem, fatha, dal.
const std::u16string kAhmadVocalised = u"\u0623\u064E\u062D\u0652\u0645\u064E\u062F";
const std::u16string kAhmadBare = u"\u0627\u062D\u0645\u062F";

// In 'Hello, World', world starts at 5, at the comma, and runs 7 units. In 'ab' CR LF 'cd' the
// pair counts once, so cd runs 3. A surrogate pair between a and b is a separator, so b's span is
// 3. In the lines case the empty paragraph sits at 2 and 'b c' at 3. In 'a  b' the second space
// ends an empty token at 2. Tab-delimited 'c', CR LF, 'd' runs 3.
const SegmentationCase kCases[] = {
    // Running text: spans start at the separator that ended the previous word.
    {"StandardCommaAndSpaceJoinNextSpan",
     InputFormat::StandardText,
     u"Hello, World",
     {{u"hello", 0, 5}, {u"world", 5, 7}}},
    {"StandardParagraphBreakCountsOnePosition",
     InputFormat::StandardText,
     u"ab\r\ncd",
     {{u"ab", 0, 2}, {u"cd", 2, 3}}},
    {"StandardAsciiApostropheSplits",
     InputFormat::StandardText,
     u"don't",
     {{u"don", 0, 3}, {u"t", 3, 2}}},
    {"StandardTypographicApostropheSplits",
     InputFormat::StandardText,
     u"don\u2019t",
     {{u"don", 0, 3}, {u"t", 3, 2}}},
    {"StandardDigitsSeparate",
     InputFormat::StandardText,
     u"abc123def",
     {{u"abc", 0, 3}, {u"def", 3, 6}}},
    {"StandardHyphenSplits",
     InputFormat::StandardText,
     u"well-known",
     {{u"well", 0, 4}, {u"known", 4, 6}}},
    {"StandardNoLetters", InputFormat::StandardText, u"12, 34!\r\n", {}},
    {"StandardEmpty", InputFormat::StandardText, u"", {}},
    {"StandardLeadingSeparatorsJoinFirstSpan",
     InputFormat::StandardText,
     u"   ab  ",
     {{u"ab", 0, 5}}},
    {"StandardTrailingSeparatorsBelongToNoSpan",
     InputFormat::StandardText,
     u"ab\r\n\r\n",
     {{u"ab", 0, 2}}},
    {"StandardGreekAndCyrillicLowercased",
     InputFormat::StandardText,
     u"\u039B\u039F\u0393\u039F\u03A3 \u041C\u0418\u0420",
     {{u"\u03BB\u03BF\u03B3\u03BF\u03C3", 0, 5}, {u"\u043C\u0438\u0440", 5, 4}}},
    {"StandardTurkishCapitalIBecomesI", InputFormat::StandardText, u"I\u0130", {{u"ii", 0, 2}}},
    {"StandardCyrillicFromShortIWithTailIsLetter",
     InputFormat::StandardText,
     u"\u048A\u04D0\u052F",
     {{u"\u048B\u04D1\u052F", 0, 3}}},
    {"StandardArmenianCapitalIsLetter",
     InputFormat::StandardText,
     u"\u0540\u0561\u0575",
     {{u"\u0570\u0561\u0575", 0, 3}}},
    {"StandardSurrogatesSeparate",
     InputFormat::StandardText,
     u"a\U0001D400b",
     {{u"a", 0, 1}, {u"b", 1, 3}}},
    {"StandardTatweelSeparates",
     InputFormat::StandardText,
     u"\u0643\u0640\u062A",
     {{u"\u0643", 0, 1}, {u"\u062A", 1, 2}}},
    {"StandardMultiplicationSignSeparates",
     InputFormat::StandardText,
     u"a\u00D7b",
     {{u"a", 0, 1}, {u"b", 1, 2}}},

    // Arabic, vocalisation insensitive.
    {"ArabicVowelMarksLeftOut", InputFormat::ArabicText, kAhmadVocalised, {{kAhmadBare, 0, 7}}},
    {"ArabicAlefFormsUnified",
     InputFormat::ArabicText,
     u"\u0622\u0625\u0671\u0627",
     {{u"\u0627\u0627\u0627\u0627", 0, 4}}},
    {"ArabicTatweelAndSuperscriptAlefDoNotSplit",
     InputFormat::ArabicText,
     u"\u0643\u0640\u062A\u0670\u0628",
     {{u"\u0643\u062A\u0628", 0, 5}}},
    {"ArabicLatinKeepsCase", InputFormat::ArabicText, u"The the", {{u"The", 0, 3}, {u"the", 3, 4}}},
    {"ArabicMarksAloneGiveNoTokenAndJoinNextSpan",
     InputFormat::ArabicText,
     u"\u064E \u064E\u0628",
     {{u"\u0628", 0, 4}}},

    // One token per paragraph; the break after each line takes one position.
    {"LinesWithEmptyLine",
     InputFormat::Lines,
     u"a\r\n\r\nb c",
     {{u"a", 0, 1}, {u"", 2, 0}, {u"b c", 3, 3}}},
    {"LinesNoLineAfterFinalBreak", InputFormat::Lines, u"a\r\nb\r\n", {{u"a", 0, 1}, {u"b", 2, 1}}},
    {"LinesEmptyText", InputFormat::Lines, u"", {}},
    {"LinesOnlyABreak", InputFormat::Lines, u"\r\n", {{u"", 0, 0}}},

    // Delimited: a token's span covers its units and the delimiter ending it.
    {"SpacesTwoInARowGiveEmptyToken",
     InputFormat::SpaceDelimited,
     u"a  b",
     {{u"a", 0, 2}, {u"", 2, 1}, {u"b", 3, 1}}},
    {"SpacesLeadingDelimiterGivesEmptyFirstToken",
     InputFormat::SpaceDelimited,
     u" a",
     {{u"", 0, 1}, {u"a", 1, 1}}},
    {"SpacesTrailingDelimiterGivesNoEmptyLastToken",
     InputFormat::SpaceDelimited,
     u"a ",
     {{u"a", 0, 2}}},
    {"SpacesBreakStaysInsideToken",
     InputFormat::SpaceDelimited,
     u"a\r\nb c",
     {{u"a\r\nb", 0, 4}, {u"c", 4, 1}}},
    {"SpacesTabIsOrdinary",
     InputFormat::SpaceDelimited,
     u"a\tb c",
     {{u"a\tb", 0, 4}, {u"c", 4, 1}}},
    {"TabsSplitAtTabsOnly",
     InputFormat::TabDelimited,
     u"a b\tc\r\nd",
     {{u"a b", 0, 4}, {u"c\r\nd", 4, 3}}},
};

// Each case runs as its own test, named by its name field.
INSTANTIATE_TEST_SUITE_P(Formats, SegmentationTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A second segment call replaces the list's tokens and its type count rather than adding to them.
TEST(SegmentationTest, ResegmentingReplacesTheTokens)
{
    TokenList tokens;
    quorvel::segment(tokens, u"one two three", InputFormat::StandardText);
    quorvel::segment(tokens, u"four", InputFormat::StandardText);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens.string(0), u"four");
    EXPECT_EQ(tokens.typeCount(), 1u);
}

TEST(SegmentationTest, VeryLongWordsAmongShortOnes)
{
    // Words longer than any internal buffer, between ordinary ones, keep
    // their order and spans; a long run of Arabic vowel marks alone gives no
    // token.
    const std::u16string longWord(10000, u'Q');
    const std::u16string marks(9000, u'\u064E');
    TokenList tokens;
    // The long word is lowercased whole, and cd starts at 10003: the three units of 'ab ' plus the
    // 10000 of the long word.
    quorvel::segment(tokens, u"ab " + longWord + u" cd", InputFormat::StandardText);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens.string(1), std::u16string(10000, u'q'));
    EXPECT_EQ(tokens.string(2), u"cd");
    EXPECT_EQ(tokens.record(2).position, 10003u);

    // Teh starts at 1, right after beh, because its span takes in every separator and mark before
    // it.
    quorvel::segment(tokens, u"\u0628 " + marks + u" \u062A", InputFormat::ArabicText);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens.string(1), u"\u062A");
    EXPECT_EQ(tokens.record(1).position, 1u);
    EXPECT_EQ(tokens.record(1).length, 9003u); // the space, the marks, the space and the letter
}

// A unit between the kaf and the teh of the word ktb, in both running-text
// formats: the Arabic format either leaves it out of one token or splits the
// word at it; the standard format keeps it in the word or splits.
struct ArabicMarkCase
{
    const char* name;
    char16_t mark;
    bool leftOutInArabic;
    bool letterInStandard;
};

// The word is kaf, the tested unit, then teh and beh. If the unit is left out, the word is one
// three-letter token spanning all four units. Otherwise kaf spans 0 for 1, and teh beh starts at 1
// for 3 with the unit inside its span. Fathatan and fatha with two dots lie in a range
// IsWordLetter accepts, so standard text keeps them inside the word.
TEST(SegmentationTest, ArabicMarksInsideAWord)
{
    const ArabicMarkCase cases[] = {
        // Left out by the Arabic format: each range's first and last unit.
        {"sign sallallahou alayhe wassallam", 0x0610, true, false},
        {"small kasra", 0x061A, true, false},
        {"fathatan", 0x064B, true, true},
        {"fatha with two dots", 0x065E, true, true},
        {"tatweel", 0x0640, true, false},
        {"superscript alef", 0x0670, true, false},
        {"small high ligature sad with lam with alef maksura", 0x06D6, true, false},
        {"small high seen", 0x06DC, true, false},
        {"small high rounded zero", 0x06DF, true, false},
        {"small high dotless head of khah", 0x06E1, true, false},
        {"small high noon", 0x06E8, true, false},
        {"empty centre low stop", 0x06EA, true, false},
        {"small low meem", 0x06ED, true, false},
        {"small low waw", 0x08D3, true, false},
        {"small high sign safha", 0x08E1, true, false},
        {"turned damma below", 0x08E3, true, false},
        {"mark sideways noon ghunna", 0x08FF, true, false},
        // Separators in both formats.
        {"end of ayah", 0x06DD, false, false},
        {"rub el hizb", 0x06DE, false, false},
        {"place of sajdah", 0x06E9, false, false},
        {"disputed end of ayah, a format character", 0x08E2, false, false},
        {"sign misra, before the first range", 0x060F, false, false},
        {"semicolon, after the first range", 0x061B, false, false},
        {"wavy hamza below, after the harakat", 0x065F, false, false},
        {"full stop, before the Quranic marks", 0x06D4, false, false},
        {"large round dot inside circle below, before the range", 0x08D2, false, false},
        {"Devanagari, after the Extended-A marks", 0x0900, false, false},
    };
    const std::u16string kaf = u"\u0643", tehBeh = u"\u062A\u0628";
    const std::vector<Token> split = {{kaf, 0, 1}, {tehBeh, 1, 3}};
    for (const ArabicMarkCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << std::hex << " U+" << int(c.mark));
        const std::u16string word = kaf + c.mark + tehBeh;
        const std::vector<Token> arabic =
            c.leftOutInArabic ? std::vector<Token>{{kaf + tehBeh, 0, 4}} : split;
        const std::vector<Token> standard =
            c.letterInStandard ? std::vector<Token>{{word, 0, 4}} : split;
        EXPECT_EQ(segment(word, InputFormat::ArabicText), arabic);
        EXPECT_EQ(segment(word, InputFormat::StandardText), standard);
    }
}

// The end-of-ayah mark and its Arabic-Indic digit give no token. Marks such as U+06E1, U+0670
// after tatweel and U+06DB vanish from their words, leaving nine bare words.
TEST(SegmentationTest, UthmaniTextGivesOneTokenPerWord)
{
    // The basmala and the start of al-Baqarah 2:2 as Uthmani Quran text
    // writes them: U+06E1 for sukun, alef wasla, superscript alef after
    // tatweel, the pause mark U+06DB at the end of a word, and an end of ayah
    // with its number between the verses.
    const std::u16string text =
        u"\u0628\u0650\u0633\u06E1\u0645\u0650 "                                     // bismi
        u"\u0671\u0644\u0644\u0651\u064E\u0647\u0650 "                               // allahi
        u"\u0671\u0644\u0631\u0651\u064E\u062D\u06E1\u0645\u064E\u0670\u0646\u0650 " // ar-rahmani
        u"\u0671\u0644\u0631\u0651\u064E\u062D\u0650\u064A\u0645\u0650 "             // ar-rahimi
        u"\u06DD\u0661 "                                                       // end of ayah 1
        u"\u0630\u064E\u0670\u0644\u0650\u0643\u064E "                         // dhalika
        u"\u0671\u0644\u06E1\u0643\u0650\u062A\u064E\u0640\u0670\u0628\u064F " // al-kitabu
        u"\u0644\u064E\u0627 "                                                 // la
        u"\u0631\u064E\u064A\u06E1\u0628\u064E\u06DB "                         // rayba
        u"\u0641\u0650\u064A\u0647\u0650\u06DB";                               // fihi
    const std::vector<std::u16string> bare = {
        u"\u0628\u0633\u0645",
        u"\u0627\u0644\u0644\u0647",
        u"\u0627\u0644\u0631\u062D\u0645\u0646",
        u"\u0627\u0644\u0631\u062D\u064A\u0645",
        u"\u0630\u0644\u0643",
        u"\u0627\u0644\u0643\u062A\u0628",
        u"\u0644\u0627",
        u"\u0631\u064A\u0628",
        u"\u0641\u064A\u0647",
    };
    std::vector<std::u16string> strings;
    for (const Token& t : segment(text, InputFormat::ArabicText))
        strings.push_back(t.string);
    EXPECT_EQ(strings, bare);
}

TEST(SegmentationTest, SpansTileTheTextInDelimitedFormats)
{
    const std::u16string text = u"x y\r\n\tz  w\r\n";
    for (InputFormat format : {InputFormat::SpaceDelimited, InputFormat::TabDelimited}) {
        TokenList tokens;
        quorvel::segment(tokens, text, format);
        // next holds where the previous span ended. The two CR LF pairs count one position each,
        // so the spans end two short of the text's length.
        uint32_t next = 0;
        for (const TokenRecord& r : tokens.records()) {
            EXPECT_EQ(r.position, next) << "format " << static_cast<int>(format);
            next = r.position + r.length;
        }
        EXPECT_EQ(next, text.size() - 2) << "two CRs take no position";
    }
}

struct LetterCase
{
    uint32_t codeUnit;
    bool letter;
};

TEST(IsWordLetterTest, RangeEdges)
{
    // Units on either side of each accepted range are tested. Digits of three scripts, the
    // apostrophe, the hyphen, a CJK ideograph, a surrogate and values past 0xFFFF are not letters.
    const LetterCase cases[] = {
        {0x40, false},  {0x41, true},    {0x5A, true},    {0x5B, false},   {0x60, false},
        {0x61, true},   {0x7A, true},    {0x7B, false},   {0x89, false},   {0x8A, true},
        {0x8B, false},  {0x9F, true},    {0xBF, false},   {0xC0, true},    {0xD7, false},
        {0xF7, false},  {0x1BF, true},   {0x1C0, false},  {0x1C3, false},  {0x1C4, true},
        {0x2B8, true},  {0x2B9, false},  {0x37A, false},  {0x37B, true},   {0x37D, true},
        {0x37E, false}, {0x383, false},  {0x384, true},   {0x481, true},   {0x482, false},
        {0x489, false}, {0x48A, true},   {0x52F, true},   {0x530, false},  {0x531, true},
        {0x556, true},  {0x557, false},  {0x560, false},  {0x561, true},   {0x587, true},
        {0x588, false}, {0x5CF, false},  {0x5D0, true},   {0x5EA, true},   {0x5EB, false},
        {0x5F0, true},  {0x5F1, true},   {0x5F2, false},  {0x620, false},  {0x621, true},
        {0x640, false}, {0x65E, true},   {0x65F, false},  {0x66E, true},   {0x670, false},
        {0x671, true},  {0x673, true},   {0x674, false},  {0x675, true},   {0x6D3, true},
        {0x6D4, false}, {0x6D5, false},  {0x6EE, true},   {0x6EF, true},   {0x6F9, false},
        {0x6FA, true},  {0x6FF, true},   {0x70E, false},  {0x70F, true},   {0x72E, true},
        {0x72F, false}, {0x750, true},   {0x76D, true},   {0x76E, false},  {0x780, true},
        {0x7B1, true},  {0x7B2, false},  {0x7C9, false},  {0x7CA, true},   {0x7E4, true},
        {0x7E5, false}, {0x4E00, false}, {0xD800, false}, {0xFFFF, false}, {0x10000, false},
        {u'\'', false}, {u'-', false},   {u'0', false},   {0x0660, false}, {0x06F0, false},
    };
    for (const LetterCase& c : cases)
        EXPECT_EQ(IsWordLetter(c.codeUnit), c.letter) << std::hex << "U+" << c.codeUnit;
}

TEST(LowerCodeUnitTest, OneForOneSimpleMapping)
{
    // Each unit maps to exactly one unit, with no expansion and no language-specific rule.
    EXPECT_EQ(LowerCodeUnit(u'A'), u'a');
    EXPECT_EQ(LowerCodeUnit(u'z'), u'z');
    EXPECT_EQ(LowerCodeUnit(u'\u00C9'), u'\u00E9');
    EXPECT_EQ(LowerCodeUnit(u'\u0130'), u'i');      // dotted capital I, no Turkish rule
    EXPECT_EQ(LowerCodeUnit(u'\u00DF'), u'\u00DF'); // sharp s has no lowercase form
    EXPECT_EQ(LowerCodeUnit(u'\u0531'), u'\u0561'); // Armenian
    EXPECT_EQ(LowerCodeUnit(char16_t{0xD801}), char16_t{0xD801}); // a surrogate half stays
}

TEST(ParagraphsOfTest, SplitsAtCrLfOnly)
{
    using V = std::vector<std::u16string_view>;
    // Only a CR LF pair splits. A break at the end adds no empty paragraph, but one at the start
    // or two in a row does. A lone CR or LF stays in the text.
    EXPECT_EQ(ParagraphsOf(u""), V{});
    EXPECT_EQ(ParagraphsOf(u"a"), V{u"a"});
    EXPECT_EQ(ParagraphsOf(u"a\r\n"), V{u"a"});
    EXPECT_EQ(ParagraphsOf(u"a\r\n\r\n"), (V{u"a", u""}));
    EXPECT_EQ(ParagraphsOf(u"\r\nb"), (V{u"", u"b"}));
    EXPECT_EQ(ParagraphsOf(u"a\rb\nc"), V{u"a\rb\nc"});
}

} // namespace
} // namespace quorvel
