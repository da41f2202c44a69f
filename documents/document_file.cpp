/*
 * Reads a document file into a DocumentFile, choosing plain text or RTF by name and content.
 */
#include "documents/document_file.h"

#include "rtf/rtf_reader.h"
#include "textio/file_bytes.h"

#include <stdexcept>
#include <string>

namespace quorvel::documents {

DocumentFile ReadDocument(std::string_view fileName, std::string_view bytes)
{
    DocumentFile file;
    file.kind = ReadKindOf(fileName, bytes);
    if (file.kind == FileKind::PlainText) {
        file.plainText = decodeTextFile(bytes);
        return file;
    }
    // The report tells whether the reader reached the document's end; an incomplete read keeps its
    // text and is flagged as cutOff.
    rtf::ReadReport report;
    try {
        file.rtf = rtf::ReadRtf(bytes, report);
    } catch (const rtf::RtfError& e) {
        throw std::runtime_error("Cannot read '" + std::string(fileName) + "': " + e.what());
    }
    file.cutOff = !report.complete;
    return file;
}

DocumentFile ReadDocumentFile(const std::filesystem::path& file)
{
    return ReadDocument(file.string(), readFileBytes(file));
}

} // namespace quorvel::documents
