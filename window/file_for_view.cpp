#include "window/file_for_view.h"

#include "textio/file_bytes.h"
#include "window/local_file_name.h"
#include "window/text_wrapping.h"

#include <new>
#include <stdexcept>

namespace quorvel {

FileForView ReadFileForView(const QString& fileName)
{
    FileForView read;
    try {
        std::string bytes = readFileBytes(LocalFileName(fileName), AcceptedFiles::RegularOnly);
        read.file = documents::ReadDocument(fileName.toStdString(), bytes);
        if (read.file.kind == documents::FileKind::PlainText)
            read.plainTextOrigin =
                documents::PlainTextOrigin(std::move(bytes), read.file.plainText);
    } catch (const std::bad_alloc&) {
        throw std::runtime_error(QStringLiteral("Cannot open '%1': not enough memory to read it")
                                     .arg(fileName)
                                     .toStdString());
    }
    if (read.file.kind == documents::FileKind::Rtf) {
        read.rtfText = ViewTextOf(read.file.rtf);
    } else {
        const std::u16string& text = read.file.plainText.text;
        read.plainTextWrap =
            WrapModeFor(QStringView(text.data(), static_cast<qsizetype>(text.size())));
    }
    return read;
}

} // namespace quorvel
