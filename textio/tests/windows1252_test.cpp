#include "textio/encode_text.h"
#include "textio/windows1252_decoder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unicode/ucnv.h>

namespace quorvel {
namespace {

// Closes an ICU converter when it goes out of scope.
struct ConverterCloser
{
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// ICU's Windows-1252 converter, which stops at what it cannot convert
// either way and has no fallbacks: the reference table.
Converter windows1252Converter()
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open("windows-1252", &status));
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    ucnv_setFallback(converter.get(), false);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    return converter;
}

// ICU's converter maps all 256 bytes, the five undefined ones to C1 controls
// as well, so it checks the whole table.
TEST(Windows1252Decoder, MatchesIcuConverterForEveryByte)
{
    const Converter converter = windows1252Converter();
    ASSERT_TRUE(converter);
    UErrorCode status = U_ZERO_ERROR;

    std::string allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes += static_cast<char>(b);
    std::u16string reference(allBytes.size(), u'\0');
    const int32_t length =
        ucnv_toUChars(converter.get(), reference.data(), static_cast<int32_t>(reference.size()),
                      allBytes.data(), static_cast<int32_t>(allBytes.size()), &status);
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    ASSERT_EQ(length, 256);

    EXPECT_EQ(decodeWindows1252(allBytes), reference);
}

// The converter knows which character each byte stands for both ways: every
// unit of the Basic Multilingual Plane must be written as it writes it, or
// refused where it writes no byte (it refuses, or drops a character such as
// U+034F that it deems ignorable).
TEST(Windows1252Encoder, MatchesIcuConverterForEveryUnit)
{
    const Converter converter = windows1252Converter();
    ASSERT_TRUE(converter);
    int written = 0;
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const auto c = static_cast<char16_t>(unit);
        char byte[4] = {};
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = ucnv_fromUChars(converter.get(), byte, sizeof byte, &c, 1, &status);
        const std::optional<std::string> ours =
            encodeText(std::u16string_view(&c, 1), TextEncoding::Windows1252);
        if (U_SUCCESS(status) && length == 1) {
            EXPECT_EQ(ours, std::string(1, byte[0])) << std::hex << static_cast<unsigned>(unit);
            ++written;
        } else {
            EXPECT_EQ(ours, std::nullopt) << std::hex << static_cast<unsigned>(unit);
        }
    }
    EXPECT_EQ(written, 256);
}

} // namespace
} // namespace quorvel
