/*
 * Checks a lag against the token count in order: an empty text passes, then a lag below 1 is
 * refused, then a lag not below N.
 */
#include "analysis/lag_size_error.h"

#include <string>

namespace quorvel {

void CheckLagSize(int32_t lag, std::size_t tokens)
{
    if (tokens == 0)
        return;
    if (lag < 1)
        throw LagSizeError("Lag size should be larger than zero.");
    if (static_cast<std::size_t>(lag) >= tokens)
        throw LagSizeError("Lag size should be smaller than the number of tokens (" +
                           std::to_string(tokens) + ").");
}

} // namespace quorvel
