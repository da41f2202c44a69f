/*
 * Keeps, for each font number chosen by select(), the code page that its charset or \cpgN gives.
 * Values at or below 0 are not stored, so codePageOf returns 0 for a font that never got a
 * positive one.
 */
#include "rtf/font_table.h"

#include "rtf/code_page.h"

namespace quorvel::rtf {

void FontTable::setCharset(int charset)
{
    setCodePage(CodePageOfCharset(charset));
}

void FontTable::setCodePage(int codePage)
{
    if (codePage > 0)
        codePages_[current_] = codePage;
}

int FontTable::codePageOf(int font) const
{
    const auto found = codePages_.find(font);
    return found == codePages_.end() ? 0 : found->second;
}

} // namespace quorvel::rtf
