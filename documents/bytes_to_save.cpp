#include "documents/bytes_to_save.h"

#include "documents/analysis_text.h"
#include "documents/file_kind.h"
#include "rtf/rtf_writer.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace quorvel::documents {

namespace {

std::string utf8Of(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        UChar32 c = 0;
        U16_NEXT(text, i, text.size(), c);
        if (U_IS_SURROGATE(c))
            c = '?';
        char bytes[U8_MAX_LENGTH];
        std::size_t length = 0;
        U8_APPEND_UNSAFE(bytes, length, c);
        out.append(bytes, length);
    }
    return out;
}

} // namespace

std::string BytesToSave(std::string_view fileName, const rtf::Document& document)
{
    if (WriteKindOf(fileName) == FileKind::PlainText)
        return utf8Of(AnalysisTextOf(document));
    return rtf::WriteRtf(document);
}

} // namespace quorvel::documents
