#include "documents/bytes_to_save.h"

#include "documents/analysis_text.h"
#include "documents/file_kind.h"
#include "documents/plain_text_origin.h"
#include "rtf/rtf_writer.h"

namespace quorvel::documents {

std::string BytesToSave(std::string_view fileName, const rtf::Document& document)
{
    if (WriteKindOf(fileName) == FileKind::PlainText)
        return PlainTextOrigin().bytesFor(AnalysisTextOf(document)).bytes;
    return rtf::WriteRtf(document);
}

} // namespace quorvel::documents
