// Text decoded in pieces, however long it is: characters split at the
// pieces' edges decode whole, and a failure of ICU is an error, never a text
// left out.
#include "rtf/byte_text_decoder.h"
#include "rtf/icu_conversion.h"
#include "rtf/rtf_error.h"
#include "rtf/rtf_reader.h"
#include "rtf/tests/test_support.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unicode/ucnv.h>

namespace quorvel::rtf {
namespace {

struct SplitCase
{
    const char* name;
    int codePage;
    const char* icuName; // null: a page the decoder builds on another
    std::string_view bytes;
    std::u16string_view expected;
};

const SplitCase kSplitCases[] = {
    {"UTF-8, one to four bytes a character", 65001, "utf-8",
     "a\xce\xbb\xe2\x82\xac\xf0\x9f\x98\x80z", u"a\u03BB\u20AC\U0001F600z"},
    {"Shift_JIS, double-byte characters among single bytes", 932, "windows-932",
     "a\x82\xa0\x83"
     "Az\x8c\xce",
     u"a\u3042\u30A2z\u6E56"},
    {"Mac Japanese, Apple's single byte 0x80 as a second byte and alone", 10001, nullptr,
     "\x81\x80\x80\xfd", u"\u00F7\\\u00A9"},
};

using Converter = std::unique_ptr<UConverter, decltype(&ucnv_close)>;

Converter openConverter(const char* name)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status), &ucnv_close);
    EXPECT_TRUE(U_SUCCESS(status)) << name;
    return converter;
}

TEST(ConvertInPieces, CharactersSplitAtPieceEdgesDecodeWhole)
{
    for (const SplitCase& c : kSplitCases) {
        if (!c.icuName)
            continue;
        for (std::size_t pieceBytes = 1; pieceBytes <= 5; ++pieceBytes) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(pieceBytes));
            const Converter converter = openConverter(c.icuName);
            std::u16string out = u"before";
            ConvertInPieces(*converter, c.bytes, true, pieceBytes, c.codePage, out);
            EXPECT_EQ(Printable(out), Printable(u"before" + std::u16string(c.expected)));
        }
    }
}

// The reader hands the decoder the bytes of one stretch of text in several
// calls (\'hh, literal bytes, pieces of a long text), split anywhere.
TEST(ByteTextDecoder, CharactersSplitBetweenCallsAndPiecesDecodeWhole)
{
    for (const SplitCase& c : kSplitCases)
        for (const std::size_t pieceBytes : {1, 2, 3, 1 << 20})
            for (std::size_t split = 0; split <= c.bytes.size(); ++split) {
                SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(pieceBytes) +
                             ", split at " + std::to_string(split));
                ByteTextDecoder decoder(pieceBytes);
                std::u16string out;
                decoder.add(c.bytes.substr(0, split), c.codePage, out);
                decoder.add(c.bytes.substr(split), c.codePage, out);
                decoder.flush(out);
                EXPECT_EQ(Printable(out), Printable(c.expected));
            }
}

// The reader decodes a long stretch of text a mebibyte at a time; a
// character across that edge is read whole.
TEST(ReaderText, ACharacterAcrossTheEdgeOfTheReadersPieces)
{
    constexpr std::size_t kMebibyte = std::size_t{1} << 20;
    for (const std::size_t before : {kMebibyte - 2, kMebibyte - 1, kMebibyte}) {
        SCOPED_TRACE(before);
        const std::string rtf =
            "{\\rtf1\\ansicpg65001 " + std::string(before, 'a') + "\xe2\x82\xac" + "z}";
        const std::u16string text = TextOf(ReadRtf(rtf));
        EXPECT_EQ(text.size(), before + 2);
        EXPECT_EQ(Printable(text.substr(before)), Printable(u"\u20ACz"));
    }
}

TEST(ConvertInPieces, AFailureOfIcuIsAnErrorNamingTheCodePage)
{
    const Converter converter = openConverter("utf-8");
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    ASSERT_TRUE(U_SUCCESS(status));
    std::u16string out;
    try {
        ConvertInPieces(*converter, "ab\xff", true, 2, 65001, out);
        ADD_FAILURE() << "no error";
    } catch (const RtfError& error) {
        EXPECT_STREQ(error.what(), "The text in code page 65001 could not be decoded: ICU error "
                                   "U_ILLEGAL_CHAR_FOUND");
    }
}

} // namespace
} // namespace quorvel::rtf
