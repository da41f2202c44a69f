#include "rtf/icu_conversion.h"

#include "rtf/rtf_error.h"

#include <algorithm>
#include <string>
#include <unicode/ucnv.h>

namespace quorvel::rtf {

namespace {

// Room for what a piece decodes to: no code page here turns a byte into more
// than two UTF-16 code units, and a flush may add a substitute for bytes
// given before. ICU keeps what does not fit and reports a full buffer, so
// the room only has to be enough for progress.
std::size_t roomFor(std::size_t pieceSize)
{
    return 2 * pieceSize + 16;
}

} // namespace

void ConvertInPieces(UConverter& converter, std::string_view bytes, bool flush,
                     std::size_t pieceBytes, int codePage, std::u16string& out)
{
    pieceBytes = std::max<std::size_t>(pieceBytes, 1);
    const char* source = bytes.data();
    const char* const sourceEnd = source + bytes.size();
    for (;;) {
        const std::size_t pieceSize =
            std::min(static_cast<std::size_t>(sourceEnd - source), pieceBytes);
        const char* const pieceEnd = source + pieceSize;
        const std::size_t start = out.size();
        out.resize(start + roomFor(pieceSize));
        UChar* target = out.data() + start;
        UChar* const targetEnd = out.data() + out.size();
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(&converter, &target, targetEnd, &source, pieceEnd, nullptr,
                       flush && pieceEnd == sourceEnd, &status);
        out.resize(static_cast<std::size_t>(target - out.data()));
        if (status == U_BUFFER_OVERFLOW_ERROR)
            continue;
        if (U_FAILURE(status))
            throw RtfError("The text in code page " + std::to_string(codePage) +
                           " could not be decoded: ICU error " + u_errorName(status));
        if (source == sourceEnd)
            return;
    }
}

} // namespace quorvel::rtf
