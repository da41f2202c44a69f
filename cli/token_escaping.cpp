#include "token_escaping.h"

#include "str_to_int.h"

namespace quorvel::cli {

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
        default:
            out += c;
        }
    }
}

EscapedTypeStrings::EscapedTypeStrings(const TokenList& txt)
{
    starts_.reserve(txt.typeCount() + 1);
    for (uint32_t type = 0; type < txt.typeCount(); ++type) {
        starts_.push_back(bytes_.size());
        appendEscapedUtf8(bytes_, txt.typeString(type));
    }
    starts_.push_back(bytes_.size());
}

} // namespace quorvel::cli
