#pragma once

#include <cstdint>
#include <string_view>

namespace quorvel::rtf {

enum class TokenKind : uint8_t
{
    GroupStart,    // {
    GroupEnd,      // }
    ControlWord,   // \name or \nameN
    ControlSymbol, // \ and one character that is not a letter
    HexByte,       // \'hh
    Text,          // bytes outside control words, without CR and LF
    End            // the input is used up
};

struct Token
{
    TokenKind kind = TokenKind::End;
    std::string_view text;     // ControlWord: the name; Text: the bytes
    bool hasParameter = false; // ControlWord: a number followed the name
    int32_t parameter = 0;     // ControlWord: the number, clamped to +-kMaxParameter;
                               // ControlSymbol: the character; HexByte: the byte
};

// Splits RTF bytes into tokens. Numbers are clamped, \binN data is skipped
// (no further than the input goes), and every call moves forward, so any
// input is tokenized in linear time.
class RtfLexer
{
public:
    static constexpr int32_t kMaxParameter = 1'000'000'000;

    explicit RtfLexer(std::string_view bytes) : bytes_(bytes) {}

    Token next();

    // Skips what remains of the current group, its closing brace included;
    // nested groups, escaped braces and binary data are skipped whole.
    void skipGroup();

private:
    bool atEnd() const { return position_ >= bytes_.size(); }
    unsigned char peek() const { return static_cast<unsigned char>(bytes_[position_]); }

    Token afterBackslash();
    Token controlWord();
    Token hexByte();
    Token text();
    int32_t number(bool negative);
    void skipBinary(int32_t length);

    std::string_view bytes_;
    std::size_t position_ = 0;
};

} // namespace quorvel::rtf
