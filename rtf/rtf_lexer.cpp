/*
 * Splits RTF bytes into tokens by reading forward from position_. Each brace, each backslash
 * sequence and each stretch of plain text becomes one token, and CR and LF between tokens are
 * dropped. next() dispatches on the first byte, and afterBackslash chooses between a control word,
 * a \'hh byte and a control symbol. Token texts are views into the input, so the bytes must
 * outlive the tokens. skipGroup walks past a whole group without making tokens, calling
 * controlWord only so that \bin data is skipped as well.
 */
#include "rtf/rtf_lexer.h"

#include <algorithm>

namespace quorvel::rtf {

namespace {

bool isLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(unsigned char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool endsText(unsigned char c)
{
    // Text stops before any byte that starts another token or is a dropped line end, so one
    // stretch of text may come out as several Text tokens.
    return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n';
}

Token makeToken(TokenKind kind, std::string_view text = {}, int32_t parameter = 0)
{
    Token token;
    token.kind = kind;
    token.text = text;
    token.parameter = parameter;
    return token;
}

} // namespace

Token RtfLexer::next()
{
    while (!atEnd()) {
        const unsigned char c = peek();
        switch (c) {
        case '{':
            ++position_;
            return makeToken(TokenKind::GroupStart);
        case '}':
            ++position_;
            return makeToken(TokenKind::GroupEnd);
        case '\\':
            ++position_;
            return afterBackslash();
        case '\r':
        case '\n':
            ++position_; // line ends in the file are not text
            break;
        default:
            return text();
        }
    }
    return makeToken(TokenKind::End);
}

Token RtfLexer::afterBackslash()
{
    // A lone backslash at the very end of the input ends the tokens.
    if (atEnd())
        return makeToken(TokenKind::End);
    const unsigned char c = peek();
    if (isLetter(c))
        return controlWord();
    ++position_;
    if (c == '\'')
        return hexByte();
    // Covers escapes such as \\, \{, \} and \*, and any other non-letter; the reader decides what
    // each one means.
    return makeToken(TokenKind::ControlSymbol, {}, c);
}

Token RtfLexer::controlWord()
{
    const std::size_t start = position_;
    while (!atEnd() && isLetter(peek()))
        ++position_;
    // The name is a view into the input, with no copy. Its parameter digits follow it.
    Token token = makeToken(TokenKind::ControlWord, bytes_.substr(start, position_ - start));
    // A minus sign counts only when a digit follows it: \li-5 gives -5, while in \foo- the '-' is
    // left to be read as text.
    const bool negative = !atEnd() && peek() == '-' && position_ + 1 < bytes_.size() &&
                          isDigit(static_cast<unsigned char>(bytes_[position_ + 1]));
    if (negative)
        ++position_;
    if (!atEnd() && isDigit(peek())) {
        token.hasParameter = true;
        token.parameter = number(negative);
    }
    if (!atEnd() && peek() == ' ')
        ++position_; // the space that delimits the word belongs to it
    // With no parameter, \bin skips nothing. Its data is skipped here, so binary bytes never reach
    // next() as text or braces.
    if (token.text == "bin")
        skipBinary(token.hasParameter ? token.parameter : 0);
    return token;
}

int32_t RtfLexer::number(bool negative)
{
    int64_t value = 0;
    while (!atEnd() && isDigit(peek())) {
        // The clamp is applied on every digit, so the value stays at most 1e9 and value * 10 + 9
        // never overflows int64. For example \fs99999999999 gives 1000000000.
        value = std::min<int64_t>(value * 10 + (peek() - '0'), kMaxParameter);
        ++position_;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

Token RtfLexer::hexByte()
{
    int value = 0;
    for (int digit = 0; digit < 2; ++digit) {
        const int nibble = atEnd() ? -1 : hexValue(peek());
        // The bad byte is not consumed. With \'4g, the '4' is used up, a ControlSymbol '\'' is
        // returned, and 'g' is then read as text.
        if (nibble < 0)
            return makeToken(TokenKind::ControlSymbol, {}, '\''); // a broken \'hh: ignored
        value = value * 16 + nibble;
        ++position_;
    }
    return makeToken(TokenKind::HexByte, {}, value);
}

Token RtfLexer::text()
{
    const std::size_t start = position_;
    while (!atEnd() && !endsText(peek()))
        ++position_;
    return makeToken(TokenKind::Text, bytes_.substr(start, position_ - start));
}

void RtfLexer::skipBinary(int32_t length)
{
    // position_ never passes the end here, so this does not wrap. A negative length skips nothing,
    // and a length past the end stops at the end.
    const std::size_t remaining = bytes_.size() - position_;
    position_ += std::min<std::size_t>(remaining, static_cast<std::size_t>(std::max(length, 0)));
}

void RtfLexer::skipGroup()
{
    // Depth starts at 1 because the opening brace of the current group has already been read.
    // Reaching depth 0 consumes the matching closing brace.
    for (std::size_t depth = 1; !atEnd();) {
        const unsigned char c = peek();
        if (c == '\\') {
            ++position_;
            // Reading the whole control word consumes its parameter and any \bin data, so braces
            // inside binary data never change the depth.
            if (!atEnd() && isLetter(peek()))
                controlWord(); // skips \bin data too
            else if (!atEnd())
                ++position_; // an escaped brace or backslash is no group boundary
            continue;
        }
        ++position_;
        if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
            return;
    }
}

} // namespace quorvel::rtf
