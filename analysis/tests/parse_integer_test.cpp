/*
 * Checks the forms ParseInteger accepts, its rejections through NotAnIntegerError and that error's
 * message, and how ToUtf8 handles surrogates. The table covers leading spaces, signs, decimal and
 * hexadecimal prefixes, the 32-bit limits and forms that must fail.
 */
#include "analysis/parse_integer.h"
#include "analysis/utf8_encoding.h"

#include <gtest/gtest.h>
#include <optional>

namespace quorvel {
namespace {

struct ConversionCase
{
    const char16_t* text;
    std::optional<int32_t> expected; // nullopt: the conversion fails
};

TEST(StrToIntTest, AcceptedAndRejectedForms)
{
    // Leading spaces are allowed, but not a trailing space or a tab. $, x, X, 0x and 0X mark
    // hexadecimal after any sign. Up to eight hex digits fill 32 bits as two's complement, so
    // $FFFFFFFF is -1. Nine hex digits, or decimal past the int32 range, fail. The minimum is
    // written -2147483647 - 1 because the literal 2147483648 does not fit an int.
    const ConversionCase cases[] = {
        {u"24", 24},
        {u" 24", 24},
        {u"   24", 24},
        {u"+7", 7},
        {u"-3", -3},
        {u"007", 7},
        {u"0", 0},
        {u"2147483647", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"$A", 10},
        {u"$a", 10},
        {u"x1F", 31},
        {u"X1f", 31},
        {u"0x1F", 31},
        {u"0X1F", 31},
        {u"-$A", -10},
        {u" +0x10", 16},
        {u"$FFFFFFFF", -1},
        {u"$80000000", -2147483647 - 1},
        {u"$00000001", 1},
        {u"24 ", std::nullopt},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"abc", std::nullopt},
        {u"2147483648", std::nullopt},
        {u"-2147483649", std::nullopt},
        {u"99999999999999999999", std::nullopt},
        {u"$", std::nullopt},
        {u"0x", std::nullopt},
        {u"$123456789", std::nullopt},
        {u"$G", std::nullopt},
        {u"1.5", std::nullopt},
        {u"+", std::nullopt},
        {u"--1", std::nullopt},
        {u"\t5", std::nullopt},
        {u"1e3", std::nullopt},
        {u"\uFF11", std::nullopt}, // a fullwidth digit one
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        if (c.expected) {
            EXPECT_EQ(ParseInteger(c.text), *c.expected);
        } else {
            EXPECT_THROW(ParseInteger(c.text), NotAnIntegerError);
        }
    }
}

TEST(StrToIntTest, MessageQuotesTheTextOnce)
{
    // The message quotes the whole input once, with its spaces kept and non-ASCII text in UTF-8.
    const struct
    {
        const char16_t* text;
        const char* message;
    } cases[] = {
        {u"abc", "'abc' is not a valid integer value."},
        {u"", "'' is not a valid integer value."},
        {u"24 ", "'24 ' is not a valid integer value."},
        {u"\u0639\u0634\u0631", "'\xD8\xB9\xD8\xB4\xD8\xB1' is not a valid integer value."},
    };
    for (const auto& c : cases) {
        try {
            ParseInteger(c.text);
            ADD_FAILURE() << c.message;
        } catch (const NotAnIntegerError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(ToUtf8Test, SurrogatePairsAndLoneHalves)
{
    EXPECT_EQ(ToUtf8(u"a\u00E9\u20AC"), "a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    // A high surrogate with no low half after it becomes the three bytes EF BF BD, and the b after
    // it still encodes.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};
    EXPECT_EQ(ToUtf8(lone), "a\xEF\xBF\xBD"
                            "b");
}

} // namespace
} // namespace quorvel
