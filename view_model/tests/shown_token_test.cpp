/*
 * Checks that ShownToken keeps a token on one line: each line break, with CRLF counted as one,
 * becomes U+21B5, a tab becomes U+2192, and other control characters become their control-picture
 * symbols. Ordinary text, right-to-left included, passes unchanged.
 */
#include "view_model/shown_token.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(ShownTokenTest, BreaksTabsAndControlsReadOnOneLine)
{
    struct Case
    {
        const char16_t* token;
        const char16_t* shown;
    };
    const Case cases[] = {
        {u"word", u"word"},
        {u"and\nthe", u"and\u21B5the"},
        {u"and\r\nthe", u"and\u21B5the"},
        {u"a\r\rb", u"a\u21B5\u21B5b"},
        {u"a\u2029b\u2028c", u"a\u21B5b\u21B5c"},
        {u"a\tb", u"a\u2192b"},
        {u"a\x01"
         u"b\x7F",
         u"a\u2401b\u2421"},
        {u"\u0627\u0644\u0644\u0647", u"\u0627\u0644\u0644\u0647"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownToken(c.token), c.shown);
}

} // namespace
} // namespace quorvel
