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

// ICU's converter maps all 256 bytes, the five undefined ones to C1 controls
// as well, so it checks the whole table.
TEST(Windows1252Decoder, MatchesIcuConverterForEveryByte)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, ConverterCloser> converter(
        ucnv_open("windows-1252", &status));
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);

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

} // namespace
} // namespace quorvel
