#pragma once

#include "analysis/metric_colour.h"

#include <cstdint>
#include <string>

namespace quorvel::cli {

// Room enough for any number these functions write.
constexpr std::size_t kMaxNumberLength = 32;

// Each writes into [first, first + kMaxNumberLength) and returns the end.

// The shortest text that reads back as exactly `value`.
char* writeShortest(char* first, double value);
char* writeUnsigned(char* first, uint64_t value);
// "#RRGGBB", upper-case hex digits, as in HTML and CSS.
char* writeColour(char* first, Colour colour);
// Seconds with three decimals.
char* writeSeconds(char* first, double seconds);

void appendShortest(std::string& out, double value);
void appendSeconds(std::string& out, double seconds);

} // namespace quorvel::cli
