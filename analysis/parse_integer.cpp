#include "analysis/parse_integer.h"

#include "analysis/utf8_encoding.h"

#include <optional>

namespace quorvel {

namespace {

// 'TEXT' is not a valid integer value. (Built by appending: g++ 12 warns
// falsely of overlapping copies for "'" + string.)
std::string notAnIntegerMessage(std::u16string_view text)
{
    std::string message = "'";
    message += ToUtf8(text);
    message += "' is not a valid integer value.";
    return message;
}

std::optional<uint32_t> hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return std::nullopt;
}

// One to eight hex digits and nothing after them.
std::optional<uint32_t> parseHex(std::u16string_view digits)
{
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    uint32_t value = 0;
    for (const char16_t c : digits) {
        const std::optional<uint32_t> d = hexDigit(c);
        if (!d)
            return std::nullopt;
        value = value << 4 | *d;
    }
    return value;
}

// Decimal digits and nothing after them, up to `limit`.
std::optional<uint32_t> parseDecimal(std::u16string_view digits, uint32_t limit)
{
    if (digits.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

std::optional<int32_t> parse(std::u16string_view s)
{
    while (!s.empty() && s.front() == u' ')
        s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == u'+' || s.front() == u'-')) {
        negative = s.front() == u'-';
        s.remove_prefix(1);
    }
    std::optional<uint32_t> magnitude;
    if (s.starts_with(u"0x") || s.starts_with(u"0X"))
        magnitude = parseHex(s.substr(2));
    else if (s.starts_with(u"$") || s.starts_with(u"x") || s.starts_with(u"X"))
        magnitude = parseHex(s.substr(1));
    else
        magnitude = parseDecimal(s, negative ? 0x80000000u : 0x7FFFFFFFu);
    if (!magnitude)
        return std::nullopt;
    // A hex number is a bit pattern; a minus negates in 32-bit arithmetic.
    return static_cast<int32_t>(negative ? 0u - *magnitude : *magnitude);
}

} // namespace

NotAnIntegerError::NotAnIntegerError(std::u16string_view text)
    : std::runtime_error(notAnIntegerMessage(text))
{
}

int32_t ParseInteger(std::u16string_view text)
{
    if (const std::optional<int32_t> value = parse(text))
        return *value;
    throw NotAnIntegerError(text);
}

} // namespace quorvel
