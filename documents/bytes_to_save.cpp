/*
 * Picks the saved form from the file name alone: plain text goes through a PlainTextOrigin with no
 * file, anything else to the RTF writer.
 */
#include "documents/bytes_to_save.h"

#include "documents/file_kind.h"
#include "documents/plain_text_origin.h"
#include "documents/text_document.h"
#include "rtf/rtf_writer.h"

namespace quorvel::documents {

std::string BytesToSave(std::string_view fileName, const rtf::Document& document)
{
    if (WriteKindOf(fileName) == FileKind::PlainText)
        return PlainTextOrigin().bytesFor(TextDocument(document).analysisText()).bytes;
    return rtf::WriteRtf(document);
}

} // namespace quorvel::documents
