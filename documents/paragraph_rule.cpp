#include "documents/paragraph_rule.h"

#include <cstddef>

namespace quorvel::documents {

namespace {

// Whether every CR is followed by LF, every LF follows a CR, and no U+2029
// is there: the form AnalysisFormOf gives.
bool inAnalysisForm(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\u2029')
            return false;
        if (c == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))
            return false;
        if (c == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            return false;
    }
    return true;
}

// Appends `text` to `out` in analysis form, reading on with `rule`.
void appendInAnalysisForm(std::u16string_view text, ParagraphRule& rule, std::u16string& out)
{
    for (const char16_t c : text) {
        switch (rule.take(c)) {
        case ParagraphRule::Unit::Text:
            out += c;
            break;
        case ParagraphRule::Unit::Break:
            out += u"\r\n";
            break;
        case ParagraphRule::Unit::RestOfBreak:
            break;
        }
    }
}

} // namespace

std::u16string AnalysisFormOf(std::u16string text)
{
    if (inAnalysisForm(text))
        return text;
    std::u16string out;
    out.reserve(text.size() + text.size() / 8);
    ParagraphRule rule;
    appendInAnalysisForm(text, rule, out);
    return out;
}

std::u16string AnalysisFormOf(const rtf::Document& document)
{
    std::size_t length = 0;
    for (const rtf::Run& run : document.runs)
        length += run.text.size();
    std::u16string out;
    out.reserve(length + length / 8);
    ParagraphRule rule;
    for (const rtf::Run& run : document.runs)
        appendInAnalysisForm(run.text, rule, out);
    return out;
}

} // namespace quorvel::documents
