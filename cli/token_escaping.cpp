/*
 * Escapes each type of a token list once into one shared byte string with an offset table, so that
 * each token line copies its type's field by index.
 */
#include "cli/token_escaping.h"

#include "analysis/utf8_encoding.h"
#include "output/table_text.h"

namespace quorvel::cli {

EscapedTypeStrings::EscapedTypeStrings(const TokenList& tokens, TableKind kind)
{
    starts_.reserve(tokens.typeCount() + 1);
    for (uint32_t type = 0; type < tokens.typeCount(); ++type) {
        starts_.push_back(bytes_.size());
        output::appendField(bytes_, ToUtf8(tokens.typeString(type)), kind);
    }
    starts_.push_back(bytes_.size());
}

} // namespace quorvel::cli
