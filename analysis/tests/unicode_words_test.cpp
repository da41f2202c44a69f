#include "analysis/segmentation.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <vector>

namespace quorvel {
namespace {

std::u16string fromUtf8(const std::string& text)
{
    const icu::UnicodeString s = icu::UnicodeString::fromUTF8(text);
    return {reinterpret_cast<const char16_t*>(s.getBuffer()), static_cast<std::size_t>(s.length())};
}

struct Span
{
    uint32_t position;
    uint32_t length;
    bool operator==(const Span&) const = default;
};

// One text per script or rule, with the tokens ICU 72's root-locale word
// breaks give it (dictionaries for Chinese, Japanese and Thai), their type
// keys (NFC of the full case fold) and the number of types.
TEST(UnicodeWordsTest, WordsOfEveryScript)
{
    const struct
    {
        const char* name;
        std::u16string text;
        std::vector<std::u16string> keys;
        std::size_t types;
    } cases[] = {
        {"Chinese, by dictionary", u"我爱北京天安门。", {u"我", u"爱", u"北京", u"天安门"}, 4},
        {"Japanese, kanji and kana by dictionary",
         u"私は東京に住んでいます。",
         {u"私", u"は", u"東京", u"に", u"住", u"んで", u"い", u"ます"},
         8},
        {"Korean, between spaces", u"안녕하세요 세계", {u"안녕하세요", u"세계"}, 2},
        {"Thai, by dictionary", u"สวัสดีครับ ผมชื่อสมชาย", {u"สวัสดี", u"ครับ", u"ผม", u"ชื่อ", u"สมชาย"}, 5},
        {"Devanagari, with its vowel signs and virama",
         u"नमस्ते दुनिया, नमस्ते!",
         {u"नमस्ते", u"दुनिया", u"नमस्ते"},
         2},
        {"decomposed and precomposed accents are one type",
         u"Café cafe\u0301 CAFÉ",
         {u"café", u"café", u"café"},
         1},
        {"German sharp s folds to ss",
         u"Straße STRASSE strasse",
         {u"strasse", u"strasse", u"strasse"},
         1},
        {"Greek final sigma folds to sigma",
         u"ΣΟΦΟΣ σοφος σοφοσ",
         {u"σοφοσ", u"σοφοσ", u"σοφοσ"},
         1},
        {"numbers and punctuation are not words; an apostrophe inside is",
         u"one, 22 two-three 4.5 four's",
         {u"one", u"two", u"three", u"four's"},
         4},
        {"Turkish dotted capital I folds without Turkic rules",
         u"İstanbul",
         {u"i\u0307stanbul"},
         1},
        {"no words at all", u"123 ... 4.5 !?", {}, 0},
        {"empty", u"", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TokenList tokens;
        segment(tokens, c.text, InputFormat::UnicodeWords);
        std::vector<std::u16string> keys;
        for (std::size_t i = 0; i < tokens.size(); ++i)
            keys.emplace_back(tokens.string(i));
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(tokens.typeCount(), c.types);
    }
}

// A span runs from the end of the token before to the end of the word, in
// editor positions (a paragraph break counts one).
TEST(UnicodeWordsTest, SpansAsInStandardText)
{
    const struct
    {
        const char* name;
        std::u16string text;
        std::vector<Span> spans;
    } cases[] = {
        {"across a paragraph break", u"ab\r\ncd", {{0, 2}, {2, 3}}},
        {"separators before a word belong to it", u"  ab, cd!", {{0, 4}, {4, 4}}},
        {"breaks and numbers between words", u"x\r\n\r\n12 y", {{0, 1}, {1, 6}}},
        {"an ideograph outside the BMP is two positions, and a word of its own",
         u"a \U00020000\U00020001 b",
         {{0, 1}, {1, 3}, {4, 2}, {6, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TokenList tokens;
        segment(tokens, c.text, InputFormat::UnicodeWords);
        std::vector<Span> spans;
        for (const TokenRecord& r : tokens.records())
            spans.push_back({r.position, r.length});
        EXPECT_EQ(spans, c.spans);
    }
}

// A text in a script the letter table does not cover gives no tokens in the
// standard format and its words in this one.
TEST(UnicodeWordsTest, ScriptsTheStandardFormatDoesNotRead)
{
    const std::u16string hindi = u"भारत एक विशाल देश है। यहाँ अनेक भाषाएँ बोली जाती हैं।";
    TokenList tokens;
    segment(tokens, hindi, InputFormat::StandardText);
    EXPECT_EQ(tokens.size(), 0u);
    segment(tokens, hindi, InputFormat::UnicodeWords);
    EXPECT_EQ(tokens.size(), 11u);
}

// Classical Chinese poems from Debian's fortunes-zh package, with the
// package's line breaks made paragraph breaks: every token's span ends with
// its word in the text (Han words have no case, so the key is the word),
// each span starts where the one before ended, and words are Han runs of one
// to a few characters.
TEST(UnicodeWordsTest, TangPoemsFromDebian)
{
    const std::filesystem::path file = "/usr/share/games/fortunes/tang300";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "no " << file << " (Debian package fortunes-zh)";
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::u16string text;
    for (const char16_t c : fromUtf8(bytes)) {
        if (c == u'\n')
            text += u"\r\n";
        else
            text += c;
    }
    TokenList tokens;
    segment(tokens, text, InputFormat::UnicodeWords);
    ASSERT_GT(tokens.size(), 10000u);

    // Editor position to text index: each CR LF is one position, the LF's.
    std::vector<std::size_t> indexOf;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != u'\r')
            indexOf.push_back(i);
    uint32_t end = 0;
    std::size_t hanTokens = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TokenRecord& r = tokens.record(i);
        ASSERT_EQ(r.position, end) << i;
        end = r.position + r.length;
        const std::u16string_view key = tokens.string(i);
        const std::size_t wordEnd = indexOf[end - 1] + 1; // a word never ends in a CR
        ASSERT_GE(wordEnd, key.size());
        ASSERT_EQ(std::u16string_view(text).substr(wordEnd - key.size(), key.size()), key) << i;
        const UChar32 first = key[0];
        if (u_hasBinaryProperty(first, UCHAR_IDEOGRAPHIC)) {
            ++hanTokens;
            EXPECT_LE(key.size(), 8u) << i;
        }
    }
    EXPECT_GT(hanTokens, tokens.size() * 9 / 10);
    // The poems share much of their vocabulary.
    EXPECT_LT(tokens.typeCount(), tokens.size() / 2);
    // The standard format reads none of it but the Latin of the colour codes.
    TokenList standard;
    segment(standard, text, InputFormat::StandardText);
    EXPECT_LT(standard.size(), tokens.size() / 10);
}

TEST(UnicodeWordsTest, BlankTextsHaveNothingToFind)
{
    const struct
    {
        std::u16string text;
        bool nonBlank;
    } cases[] = {
        {u"", false}, {u" \r\n\t\r\n", false}, {u"\u3000\u00A0\u2029", false}, {u"  x  ", true},
        {u"1", true}, {u"\u0964", true}, // a Devanagari danda
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasNonBlankCharacters(c.text), c.nonBlank) << c.text.size();
}

TEST(UnicodeWordsTest, IcuVersionIsNamed)
{
    const std::string version = IcuVersion();
    ASSERT_FALSE(version.empty());
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(version[0]))) << version;
    EXPECT_NE(version.find('.'), std::string::npos) << version;
}

} // namespace
} // namespace quorvel
