#pragma once

#include "rtf/rtf_document.h"

#include <string>

namespace quorvel::documents {

// The program's one paragraph rule: a paragraph ends at CR LF, LF, a lone CR
// and U+2029 PARAGRAPH SEPARATOR. Every other code unit stays in its
// paragraph: the line separator U+2028, NUL, U+FDD0 and U+FDD1 included.
//
// Reads a text one code unit at a time, remembering a CR so that the LF after
// it, also in the next piece of a text read in pieces, ends no second
// paragraph.
class ParagraphRule
{
public:
    enum class Unit
    {
        Text,       // a character of its paragraph
        Break,      // ends its paragraph
        RestOfBreak // the LF of a CR LF, whose CR ended the paragraph
    };

    Unit take(char16_t c)
    {
        const bool afterCr = afterCr_;
        afterCr_ = c == u'\r';
        if (c == u'\n' && afterCr)
            return Unit::RestOfBreak;
        if (c == u'\r' || c == u'\n' || c == u'\u2029')
            return Unit::Break;
        return Unit::Text;
    }

private:
    bool afterCr_ = false;
};

// `text` with each paragraph break written CR LF, the form the analysis
// reads: a text already in that form is returned as it is, without a copy.
std::u16string AnalysisFormOf(std::u16string text);

// The text of the document's runs, joined, in the same form: a CR at the end
// of one run and an LF at the start of the next are one break.
std::u16string AnalysisFormOf(const rtf::Document& document);

} // namespace quorvel::documents
