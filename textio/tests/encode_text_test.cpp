/*
 * Checks encodeText against fixed byte strings. Each TextEncoding writes the same UTF-16 text with
 * its own mark or with none. Unpaired surrogates survive only in UTF-16, and Windows-1252 refuses
 * characters it cannot hold, reporting the unit's index through the optional out-parameter.
 */
#include "textio/encode_text.h"

#include <gtest/gtest.h>
#include <string>

namespace quorvel {
namespace {

using namespace std::string_literals;

TEST(EncodeText, WritesEachEncodingWithItsMark)
{
    // Holds ASCII, two characters above U+007F, a CR LF kept as is, and U+1F600, which UTF-16
    // writes as the pair D83D DE00 (0x1F600 - 0x10000 = 0xF600; 0xF600 >> 10 = 0x3D, low ten bits
    // 0x200).
    const std::u16string text = u"a\u00E9\u20AC\r\n\U0001F600";
    const struct
    {
        TextEncoding encoding;
        std::string bytes;
    } cases[] = {
        {TextEncoding::Utf8, "a\xC3\xA9\xE2\x82\xAC\r\n\xF0\x9F\x98\x80"s},
        {TextEncoding::Utf8WithBom, "\xEF\xBB\xBF"
                                    "a\xC3\xA9\xE2\x82\xAC\r\n\xF0\x9F\x98\x80"s},
        {TextEncoding::Utf16LittleEndian, "\xFF\xFE"
                                          "a\0\xE9\0\xAC\x20\r\0\n\0\x3D\xD8\x00\xDE"s},
        {TextEncoding::Utf16BigEndian, "\xFE\xFF\0a\0\xE9\x20\xAC\0\r\0\n\xD8\x3D\xDE\x00"s},
        {TextEncoding::Utf16LittleEndianUnmarked, "a\0\xE9\0\xAC\x20\r\0\n\0\x3D\xD8\x00\xDE"s},
        {TextEncoding::Utf16BigEndianUnmarked, "\0a\0\xE9\x20\xAC\0\r\0\n\xD8\x3D\xDE\x00"s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encodeText(text, c.encoding), c.bytes) << encodingName(c.encoding);
}

TEST(EncodeText, UnpairedSurrogatesAreUnitsInUtf16AndQuestionMarksInUtf8)
{
    // A low surrogate before a high one, so neither forms a pair.
    const std::u16string text = u"a\xDC00\xD800";
    EXPECT_EQ(encodeText(text, TextEncoding::Utf16LittleEndian), "\xFF\xFE"
                                                                 "a\0\x00\xDC\x00\xD8"s);
    // UTF-8 writes one '?' for each unpaired surrogate, with or without the mark.
    EXPECT_EQ(encodeText(text, TextEncoding::Utf8), "a??");
    EXPECT_EQ(encodeText(text, TextEncoding::Utf8WithBom), "\xEF\xBB\xBF"
                                                           "a??");
}

TEST(EncodeText, Windows1252HasNoRoomForOtherCharacters)
{
    // The C1 controls of the five undefined bytes go back to those bytes.
    EXPECT_EQ(encodeText(u"caf\u00E9 \u20AC\u0081\u009D\u00FF\r\n", TextEncoding::Windows1252),
              "caf\xE9 \x80\x81\x9D\xFF\r\n"s);
    const struct
    {
        const char* name;
        std::u16string text;
        std::size_t missingAt;
    } missing[] = {
        {"Greek", u"ab\u03B1c", 2},
        {"C1 control of a defined byte", u"\u0080", 0},
        {"supplementary character", u"x\U0001F600", 1},
        {"unpaired surrogate", u"\xDC00", 0},
    };
    for (const auto& c : missing) {
        // Preset to 99, so the check below proves that missingAt was written.
        std::size_t at = 99;
        EXPECT_EQ(encodeText(c.text, TextEncoding::Windows1252, &at), std::nullopt) << c.name;
        EXPECT_EQ(at, c.missingAt) << c.name;
    }
}

} // namespace
} // namespace quorvel
