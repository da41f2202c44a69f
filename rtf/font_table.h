#pragma once

#include <unordered_map>

namespace quorvel::rtf {

// The fonts of \fonttbl, as far as the reader needs them: the code page of
// each font whose charset or \cpgN names one.
class FontTable
{
public:
    // The font the following \fcharsetN and \cpgN describe.
    void select(int font) { current_ = font; }
    void setCharset(int charset);
    void setCodePage(int codePage);

    // The font's code page; 0 when its bytes follow the document's.
    int codePageOf(int font) const;

private:
    std::unordered_map<int, int> codePages_;
    int current_ = 0;
};

} // namespace quorvel::rtf
