#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct UConverter;

namespace quorvel::rtf {

// Decodes the bytes of one code page (\ansicpgN, \cpgN) with ICU, as
// SourceOf(codePage) says; code pages outside the known list decode as
// Windows-1252. Single-byte pages go through a table of all 256 bytes;
// multi-byte pages (932, 936, 949, 950, UTF-8, Mac CJK) through an ICU
// converter, in pieces of at most `pieceBytes` bytes, which keeps its state
// from one call to the next.
class CodePageDecoder
{
public:
    // Small enough for ICU's 32-bit sizes and a small output buffer.
    static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

    explicit CodePageDecoder(int codePage, std::size_t pieceBytes = kPieceBytes);
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    bool singleByte() const { return singleByte_; }

    // A byte of a single-byte page.
    char16_t decodeByte(unsigned char byte) const { return table_[byte]; }

    // Multi-byte pages: appends the characters that `bytes` complete to
    // `out`; the first bytes of a character they leave unfinished wait in
    // the converter for the next call. Bytes that form no character become
    // U+FFFD or the page's substitute. Throws RtfError when ICU fails.
    void decode(std::string_view bytes, std::u16string& out);

    // True when bytes of an unfinished character wait.
    bool waiting() const;

    // Ends the text: a character left unfinished becomes the substitute.
    void finish(std::u16string& out);

private:
    void fillTable();
    void convert(std::string_view bytes, bool flush, std::u16string& out);

    struct CloseConverter
    {
        void operator()(UConverter* converter) const;
    };

    int codePage_;
    std::size_t pieceBytes_;
    std::unique_ptr<UConverter, CloseConverter> converter_;
    bool singleByte_ = true;
    std::array<char16_t, 256> table_{};
    // Multi-byte pages: the single bytes the page reads otherwise than its
    // ICU converter; 0 where it does not.
    std::array<char16_t, 256> ownBytes_{};
    bool hasOwnBytes_ = false;
};

} // namespace quorvel::rtf
