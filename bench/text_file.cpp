/*
 * Loads a file as UTF-16 text in three steps: raw bytes, ICU conversion from UTF-8, then
 * line-break normalisation. Each step throws std::runtime_error when it fails.
 */
#include "bench/text_file.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <unicode/ustring.h>

namespace quorvel::bench {

namespace {

std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot open " + path.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error("Cannot read " + path.string());
    return bytes;
}

std::u16string fromUtf8(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // ICU takes lengths as int32_t, so a larger input cannot be passed in one call.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        throw std::runtime_error("The file is too large to read as one text.");
    const auto size = static_cast<int32_t>(bytes.size());
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The first call has no buffer and only measures. It reports the needed length with
    // U_BUFFER_OVERFLOW_ERROR, which is expected here and not a failure.
    u_strFromUTF8WithSub(nullptr, 0, &length, bytes.data(), size, 0xFFFD, nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        throw std::runtime_error(std::string("UTF-8 conversion failed: ") + u_errorName(status));
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    // The second call fills a string of exactly that length. The missing terminator only raises a
    // warning, which U_FAILURE does not count.
    u_strFromUTF8WithSub(text.data(), length, &length, bytes.data(), size, 0xFFFD, nullptr,
                         &status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("UTF-8 conversion failed: ") + u_errorName(status));
    return text;
}

} // namespace

std::u16string WithCrLfBreaks(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            out.append(u"\r\n");
            // A CR directly followed by LF is one break, so "a\r\nb\rc\n" becomes
            // "a\r\nb\r\nc\r\n", while "\r\r" stays two breaks.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::u16string ReadTextFile(const std::filesystem::path& path)
{
    return WithCrLfBreaks(fromUtf8(readBytes(path)));
}

} // namespace quorvel::bench
