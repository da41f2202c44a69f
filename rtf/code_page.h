#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

struct UConverter;

namespace quorvel::rtf {

inline constexpr int kWindowsLatin1 = 1252;

// The code page itself when the decoder knows it, otherwise Windows-1252.
int SupportedCodePage(int codePage);

// The code page of a font's \fcharsetN; 0 for the ANSI and default charsets
// and unknown ones, whose bytes follow the document's code page.
int CodePageOfCharset(int charset);

// Decodes the bytes of one Windows code page (\ansicpgN, \cpgN) with ICU.
// Code pages outside the known list decode as Windows-1252. Single-byte
// pages go through a table of all 256 bytes; multi-byte pages (932, 936,
// 949, 950, UTF-8) through an ICU converter.
class CodePageDecoder
{
public:
    explicit CodePageDecoder(int codePage);
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    bool singleByte() const { return singleByte_; }

    // A byte of a single-byte page.
    char16_t decodeByte(unsigned char byte) const { return table_[byte]; }

    // Whole characters of a multi-byte page, appended to `out`; bytes that
    // form no character become U+FFFD or the page's substitute.
    void decode(std::string_view bytes, std::u16string& out);

private:
    void fillTable();

    struct CloseConverter
    {
        void operator()(UConverter* converter) const;
    };

    std::unique_ptr<UConverter, CloseConverter> converter_;
    bool singleByte_ = true;
    std::array<char16_t, 256> table_{};
};

} // namespace quorvel::rtf
