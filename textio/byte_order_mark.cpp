/*
 * Checks the start of a file's bytes against three fixed marks and returns the first that fits,
 * with its encoding and byte length.
 */
#include "textio/byte_order_mark.h"

namespace quorvel {

std::optional<ByteOrderMark> detectByteOrderMark(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return ByteOrderMark{TextEncoding::Utf8WithBom, 3};
    if (bytes.starts_with("\xFF\xFE"))
        return ByteOrderMark{TextEncoding::Utf16LittleEndian, 2};
    if (bytes.starts_with("\xFE\xFF"))
        return ByteOrderMark{TextEncoding::Utf16BigEndian, 2};
    return std::nullopt;
}

} // namespace quorvel
