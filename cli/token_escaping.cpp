#include "cli/token_escaping.h"

#include "analysis/parse_integer.h"
#include "analysis/utf8_encoding.h"

namespace quorvel::cli {

namespace {

// \xHH with two uppercase hex digits.
void appendHexEscape(std::string& out, unsigned char byte)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

} // namespace

void appendEscapedUtf8(std::string& out, std::u16string_view token)
{
    for (const char c : ToUtf8(token)) {
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\0':
            out += "\\0";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
                appendHexEscape(out, static_cast<unsigned char>(c));
            else
                out += c;
        }
    }
}

EscapedTypeStrings::EscapedTypeStrings(const TokenList& tokens)
{
    starts_.reserve(tokens.typeCount() + 1);
    for (uint32_t type = 0; type < tokens.typeCount(); ++type) {
        starts_.push_back(bytes_.size());
        appendEscapedUtf8(bytes_, tokens.typeString(type));
    }
    starts_.push_back(bytes_.size());
}

} // namespace quorvel::cli
