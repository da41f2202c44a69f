/*
 * Feeds readFileBytes, with its default of regular files and pipes, into decodeTextFile, and
 * copies out the encoding only when asked.
 */
#include "textio/read_text_file.h"

#include "textio/decode_text.h"
#include "textio/file_bytes.h"

namespace quorvel {

std::u16string readTextFile(const std::filesystem::path& file, TextEncoding* encoding)
{
    DecodedText decoded = decodeTextFile(readFileBytes(file));
    if (encoding)
        *encoding = decoded.encoding;
    return std::move(decoded.text);
}

} // namespace quorvel
