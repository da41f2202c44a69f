#pragma once

#include "analysis/token_list.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::cli {

// Appends `token` in UTF-8 with CR, LF, TAB and backslash written as \r, \n,
// \t and \\, NUL as \0, and the other C0 controls and DEL as \xHH (two
// uppercase hex digits, e.g. \x1F), so that a token never breaks a
// tab-separated line nor hides a control character.
void appendEscapedUtf8(std::string& out, std::u16string_view token);

// Every type of a token list, escaped once: a text has far fewer types than
// tokens, so a token's column is then a plain copy.
class EscapedTypeStrings
{
public:
    explicit EscapedTypeStrings(const TokenList& tokens);

    std::string_view operator[](uint32_t type) const
    {
        return std::string_view(bytes_).substr(starts_[type], starts_[type + 1] - starts_[type]);
    }

private:
    std::string bytes_;
    std::vector<std::size_t> starts_; // one per type, plus the end
};

} // namespace quorvel::cli
