/*
 * Gives a document file's text through TextDocument: RTF from its document, plain text by moving
 * its decoded string out.
 */
#include "documents/analysis_text.h"

#include <utility>

namespace quorvel::documents {

TextDocument TakeTextDocument(DocumentFile& file)
{
    if (file.kind == FileKind::Rtf)
        return TextDocument(file.rtf);
    return TextDocument(std::exchange(file.plainText.text, {}));
}

std::u16string AnalysisTextOf(DocumentFile file)
{
    return TakeTextDocument(file).releaseAnalysisText();
}

} // namespace quorvel::documents
