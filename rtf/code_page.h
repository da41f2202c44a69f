#pragma once

#include <span>

namespace quorvel::rtf {

inline constexpr int kWindowsLatin1 = 1252;

// A byte and the character it stands for.
struct ByteCharacter
{
    unsigned char byte;
    char16_t character;
};

// How the decoder reads a code page: with an ICU converter and, for the
// Mac OS code pages that ICU lacks, with the single bytes that Apple's
// published table reads otherwise than the ICU page they build on.
struct CodePageSource
{
    const char* icuName = nullptr; // null: a code page the decoder does not know
    std::span<const ByteCharacter> ownBytes = {};
};

// How code page `codePage` (\ansicpgN, \cpgN) is read.
CodePageSource SourceOf(int codePage);

// The code page itself when the decoder knows it, otherwise Windows-1252.
int SupportedCodePage(int codePage);

// The code page of a font's \fcharsetN: Windows-1252 for the ANSI charset
// 0, whatever the document's code page; 0 for the default charset and
// unknown ones, whose bytes follow the document's code page.
int CodePageOfCharset(int charset);

} // namespace quorvel::rtf
