#include "analysis/format_fit.h"
#include "textio/read_text_file.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {
namespace {

// Al-Fatiha in the Uthmani script (the King Fahd Complex's Hafs text), one
// verse a line, each ended by U+06DD and its number: sukun is U+06E1 and
// the dagger alef U+0670, neither of which the standard format takes. 18 of
// its 29 words hold one of them; they have 171 of its 263 letters and marks.
constexpr std::u16string_view kUthmaniFatiha =
    u"\u0628\u0650\u0633\u06E1\u0645\u0650 \u0671\u0644\u0644\u0651\u064E\u0647\u0650 "
    u"\u0671\u0644\u0631\u0651\u064E\u062D\u06E1\u0645\u064E\u0670\u0646\u0650 "
    u"\u0671\u0644\u0631\u0651\u064E\u062D\u0650\u064A\u0645\u0650 \u06DD\u0661\r\n"
    u"\u0671\u0644\u06E1\u062D\u064E\u0645\u06E1\u062F\u064F \u0644\u0650\u0644\u0651\u064E\u0647"
    u"\u0650 \u0631\u064E\u0628\u0651\u0650 "
    u"\u0671\u0644\u06E1\u0639\u064E\u0670\u0644\u064E\u0645\u0650\u064A\u0646\u064E "
    u"\u06DD\u0662\r\n"
    u"\u0671\u0644\u0631\u0651\u064E\u062D\u06E1\u0645\u064E\u0670\u0646\u0650 "
    u"\u0671\u0644\u0631\u0651\u064E\u062D\u0650\u064A\u0645\u0650 \u06DD\u0663\r\n"
    u"\u0645\u064E\u0670\u0644\u0650\u0643\u0650 \u064A\u064E\u0648\u06E1\u0645\u0650 "
    u"\u0671\u0644\u062F\u0651\u0650\u064A\u0646\u0650 \u06DD\u0664\r\n"
    u"\u0625\u0650\u064A\u0651\u064E\u0627\u0643\u064E \u0646\u064E\u0639\u06E1\u0628\u064F\u062F"
    u"\u064F \u0648\u064E\u0625\u0650\u064A\u0651\u064E\u0627\u0643\u064E "
    u"\u0646\u064E\u0633\u06E1\u062A\u064E\u0639\u0650\u064A\u0646\u064F \u06DD\u0665\r\n"
    u"\u0671\u0647\u06E1\u062F\u0650\u0646\u064E\u0627 "
    u"\u0671\u0644\u0635\u0651\u0650\u0631\u064E\u0670\u0637\u064E "
    u"\u0671\u0644\u06E1\u0645\u064F\u0633\u06E1\u062A\u064E\u0642\u0650\u064A\u0645\u064E "
    u"\u06DD\u0666\r\n"
    u"\u0635\u0650\u0631\u064E\u0670\u0637\u064E \u0671\u0644\u0651\u064E\u0630\u0650\u064A\u0646"
    u"\u064E \u0623\u064E\u0646\u06E1\u0639\u064E\u0645\u06E1\u062A\u064E "
    u"\u0639\u064E\u0644\u064E\u064A\u06E1\u0647\u0650\u0645\u06E1 "
    u"\u063A\u064E\u064A\u06E1\u0631\u0650 "
    u"\u0671\u0644\u06E1\u0645\u064E\u063A\u06E1\u0636\u064F\u0648\u0628\u0650 "
    u"\u0639\u064E\u0644\u064E\u064A\u06E1\u0647\u0650\u0645\u06E1 \u0648\u064E\u0644\u064E\u0627 "
    u"\u0671\u0644\u0636\u0651\u064E\u0627\u0653\u0644\u0651\u0650\u064A\u0646\u064E "
    u"\u06DD\u0667\r\n";

// The first verse as ordinary vocalised Arabic is written: sukun U+0652,
// no dagger alef, plain alef; every letter and mark in the standard format.
constexpr std::u16string_view kVocalisedBasmala =
    u"\u0628\u0650\u0633\u0652\u0645\u0650 \u0627\u0644\u0644\u0651\u064E\u0647\u0650 "
    u"\u0627\u0644\u0631\u0651\u064E\u062D\u0652\u0645\u064E\u0646\u0650 "
    u"\u0627\u0644\u0631\u0651\u064E\u062D\u0650\u064A\u0645\u0650";

// The Czech pangram "Příliš žluťoučký kůň úpěl ďábelské ódy" decomposed
// (NFD): every word holds a combining mark the standard format cuts at.
constexpr std::u16string_view kDecomposedCzech =
    u"Pr\u030Ci\u0301lis\u030C z\u030Clut\u030Couc\u030Cky\u0301 ku\u030An\u030C "
    u"u\u0301pe\u030Cl d\u030Ca\u0301belske\u0301 o\u0301dy";

constexpr std::optional<InputFormat> kNone;

TEST(FormatFitTest, SuggestsTheFormatThatReadsTheText)
{
    const struct
    {
        const char* what;
        std::u16string_view text;
        InputFormat format;
        std::optional<InputFormat> suggestion;
    } cases[] = {
        // Chinese with a Latin word inside a run of ideographs: all missed.
        {"Chinese", u"我喜欢用Python写程序。这是一个简单的测试，没有空格。",
         InputFormat::StandardText, InputFormat::UnicodeWords},
        {"Japanese", u"これは日本語の文章です。ひらがなとカタカナと漢字を使います。",
         InputFormat::StandardText, InputFormat::UnicodeWords},
        {"Korean", u"대한민국의 수도는 서울이다. 한국어는 한글로 쓴다.", InputFormat::StandardText,
         InputFormat::UnicodeWords},
        {"Hindi", u"भारत एक विशाल देश है।", InputFormat::StandardText, InputFormat::UnicodeWords},
        {"Chinese in the Arabic format", u"这是一个简单的测试。", InputFormat::ArabicText,
         InputFormat::UnicodeWords},
        {"Uthmani Arabic", kUthmaniFatiha, InputFormat::StandardText, InputFormat::ArabicText},
        {"decomposed Czech", kDecomposedCzech, InputFormat::StandardText,
         InputFormat::UnicodeWords},
        // Presentation forms are Arabic script that neither Arabic-reading
        // format takes, so Unicode words, and never the format in use.
        {"Arabic presentation forms",
         u"\uFE8D\uFEDF\uFEE4\uFEE0\uFEDA \uFEE3\uFEE6 \uFE8D\uFEDF\uFEE4\uFEE0\uFEDA",
         InputFormat::StandardText, InputFormat::UnicodeWords},
        {"Arabic presentation forms in the Arabic format",
         u"\uFE8D\uFEDF\uFEE4\uFEE0\uFEDA \uFEE3\uFEE6", InputFormat::ArabicText,
         InputFormat::UnicodeWords},
        // The formats that fit.
        {"Uthmani Arabic in the Arabic format", kUthmaniFatiha, InputFormat::ArabicText, kNone},
        {"vocalised Arabic", kVocalisedBasmala, InputFormat::StandardText, kNone},
        {"German", u"Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich.",
         InputFormat::StandardText, kNone},
        {"Czech", u"Příliš žluťoučký kůň úpěl ďábelské ódy.", InputFormat::StandardText, kNone},
        {"Russian", u"Съешь же ещё этих мягких французских булок, да выпей чаю.",
         InputFormat::StandardText, kNone},
        {"Greek", u"Ξεσκεπάζω την ψυχοφθόρα βδελυγμία.", InputFormat::StandardText, kNone},
        // Formats that put every character in a token, and the one for every script.
        {"Chinese in lines", u"这是一个简单的测试。", InputFormat::Lines, kNone},
        {"Chinese between spaces", u"这是 一个 测试", InputFormat::SpaceDelimited, kNone},
        {"Chinese between tabs", u"这是\t一个\t测试", InputFormat::TabDelimited, kNone},
        {"Uthmani Arabic in Unicode words", kUthmaniFatiha, InputFormat::UnicodeWords, kNone},
        {"no letters", u"12 345 ... !?", InputFormat::StandardText, kNone},
        {"empty", u"", InputFormat::StandardText, kNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeasureFormatFit(c.text, c.format).suggestion, c.suggestion) << c.what;
}

// Shares counted by hand: a word counts whole when any of its letters or
// marks is left out, and a third is not yet over a third.
TEST(FormatFitTest, MissedShareCountsWholeWords)
{
    const struct
    {
        const char* what;
        std::u16string_view text;
        double share;
        bool suggested;
    } cases[] = {
        {"none missed", u"one two three", 0, false},
        {"a word of two ideographs among five letters", u"abc 你好", 2.0 / 5, true},
        {"one ideograph among seven letters", u"abc def 你", 1.0 / 7, false},
        {"exactly a third", u"ab 你", 1.0 / 3, false},
        {"Latin and Han in one run", u"ab你 cd", 3.0 / 5, true},
        // The combining acute counts as a letter of its word: 5 of 7.
        {"a word cut at a combining mark", u"cafe\u0301 de", 5.0 / 7, true},
        {"a supplementary-plane letter", u"\U00020000x yz", 2.0 / 4, true},
        {"Uthmani Arabic", kUthmaniFatiha, 171.0 / 263, true},
        {"decomposed Czech", kDecomposedCzech, 1, true},
    };
    for (const auto& c : cases) {
        const FormatFit fit = MeasureFormatFit(c.text, InputFormat::StandardText);
        EXPECT_DOUBLE_EQ(fit.missedShare, c.share) << c.what;
        EXPECT_EQ(fit.suggestion.has_value(), c.suggested) << c.what;
    }
}

TEST(FormatFitTest, GenesisFitsTheStandardFormat)
{
    const std::u16string genesis = readTextFile(QUORVEL_DATA_DIR "/genesis-kjv.txt");
    const FormatFit fit = MeasureFormatFit(genesis, InputFormat::StandardText);
    EXPECT_EQ(fit.missedShare, 0);
    EXPECT_FALSE(fit.suggestion);
}

} // namespace
} // namespace quorvel
