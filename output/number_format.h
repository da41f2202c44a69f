#pragma once

#include "analysis/metric_colour.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvel::output {

// Numbers as every table and copied row writes them. The text never depends
// on the locale: the point is always a point.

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
// Two upper-case hex digits, e.g. "1F".
char* writeHexByte(char* first, unsigned char byte);

void appendShortest(std::string& out, double value);
void appendUnsigned(std::string& out, uint64_t value);
void appendSeconds(std::string& out, double seconds);

} // namespace quorvel::output
