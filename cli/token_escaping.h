#pragma once

#include "analysis/token_list.h"
#include "cli/options.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::cli {

// Every type of a token list in UTF-8 as a field of a `kind` table (see
// appendField), escaped once: a text has far fewer types than tokens, so a
// token's column is then a plain copy.
class EscapedTypeStrings
{
public:
    EscapedTypeStrings(const TokenList& tokens, TableKind kind);

    std::string_view operator[](uint32_t type) const
    {
        return std::string_view(bytes_).substr(starts_[type], starts_[type + 1] - starts_[type]);
    }

private:
    std::string bytes_;
    std::vector<std::size_t> starts_; // one per type, plus the end
};

} // namespace quorvel::cli
