#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace quorvel {

// A lag that the text cannot take: below 1, or not below the number of tokens
// N. what() is the message shown to the user.
class LagSizeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Throws LagSizeError unless 1 <= lag < tokens: "Lag size should be larger
// than zero." or "Lag size should be smaller than the number of tokens (N).".
// A text without tokens has no lag to refuse and takes any.
void CheckLagSize(int32_t lag, std::size_t tokens);

} // namespace quorvel
