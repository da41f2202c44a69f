#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// Reads `bytes` as Windows-1252. The five bytes the code page leaves
// undefined (81, 8D, 8F, 90, 9D) become the C1 controls of the same value, as
// Windows itself decodes them.
std::u16string decodeWindows1252(std::string_view bytes);

// The character that one byte stands for in Windows-1252, by the same rule.
char16_t windows1252CodePoint(unsigned char byte);

} // namespace quorvel
