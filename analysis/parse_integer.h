#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvel {

// The error of a text that is not an integer. what() is the message shown to
// the user, in UTF-8: 'TEXT' is not a valid integer value.
class NotAnIntegerError : public std::runtime_error
{
public:
    explicit NotAnIntegerError(std::u16string_view text);
};

// Converts a lag text to a 32-bit integer. Accepted: any number of leading
// blanks, an optional "+" or "-", then either a decimal number within the
// signed 32-bit range, or one to eight hex digits after "$", "x", "X", "0x" or
// "0X", read as a 32-bit two's-complement pattern. Anything else, a trailing
// blank included, throws NotAnIntegerError.
int32_t ParseInteger(std::u16string_view text);

} // namespace quorvel
