#include "documents/analysis_text.h"

#include <cstddef>

namespace quorvel::documents {

namespace {

constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';

// What the window does before the view gets the text: each CR LF becomes one
// LF, in place.
void crLfToLf(std::u16string& text)
{
    std::size_t kept = 0;
    for (const char16_t c : text) {
        if (c == LF && kept > 0 && text[kept - 1] == CR)
            text[kept - 1] = LF;
        else
            text[kept++] = c;
    }
    text.resize(kept);
}

// Where QPlainTextEdit::setPlainText starts a new paragraph (after CR LF has
// been taken as one).
bool endsParagraph(char16_t c)
{
    return c == LF || c == CR || c == u'\u2029' || c == u'\uFDD0' || c == u'\uFDD1';
}

// The view's paragraphs, joined with CR LF.
std::u16string paragraphsOfView(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == CR && i + 1 < text.size() && text[i + 1] == LF)
            c = text[++i];
        if (endsParagraph(c))
            out += u"\r\n";
        else
            out += c;
    }
    return out;
}

} // namespace

std::u16string AnalysisTextOf(std::u16string text)
{
    crLfToLf(text);
    return paragraphsOfView(text);
}

std::u16string AnalysisTextOf(const rtf::Document& document)
{
    std::size_t length = 0;
    for (const rtf::Run& run : document.runs)
        length += run.text.size();
    std::u16string text;
    text.reserve(length);
    for (const rtf::Run& run : document.runs)
        text += run.text;
    return AnalysisTextOf(std::move(text));
}

std::u16string AnalysisTextOf(const DocumentFile& file)
{
    if (file.kind == FileKind::Rtf)
        return AnalysisTextOf(file.rtf);
    return AnalysisTextOf(file.plainText.text);
}

} // namespace quorvel::documents
