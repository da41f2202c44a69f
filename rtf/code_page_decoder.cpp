/*
 * Decodes one code page's bytes with ICU, after SourceOf gives its converter name and any bytes
 * Apple's Mac table reads otherwise. The constructor opens that converter, falling back to
 * windows-1252, and for pages of one byte per character precomputes all 256 bytes into table_.
 * Other pages keep the converter, whose pending state carries a split character from one decode()
 * to the next until finish() flushes it.
 */
#include "rtf/code_page_decoder.h"

#include "rtf/code_page.h"
#include "rtf/icu_conversion.h"

#include <unicode/ucnv.h>

namespace quorvel::rtf {

namespace {

UConverter* openConverter(const char* name)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name, &status);
    if (U_FAILURE(status)) {
        ucnv_close(converter);
        return nullptr;
    }
    return converter;
}

UConverter* openConverter(const CodePageSource& source)
{
    if (source.icuName)
        if (UConverter* converter = openConverter(source.icuName))
            return converter;
    // A missing name, or one that ICU cannot open, decodes as Windows-1252.
    return openConverter("windows-1252");
}

} // namespace

void CodePageDecoder::CloseConverter::operator()(UConverter* converter) const
{
    ucnv_close(converter);
}

CodePageDecoder::CodePageDecoder(int codePage, std::size_t pieceBytes)
    : codePage_(codePage), pieceBytes_(pieceBytes)
{
    const CodePageSource source = SourceOf(codePage);
    converter_.reset(openConverter(source));
    for (const auto& [byte, character] : source.ownBytes)
        ownBytes_[byte] = character;
    hasOwnBytes_ = !source.ownBytes.empty();
    // With no converter at all, the page counts as single-byte and fillTable() reads each byte as
    // Latin-1.
    singleByte_ = !converter_ || ucnv_getMaxCharSize(converter_.get()) == 1;
    if (singleByte_)
        fillTable();
}

CodePageDecoder::~CodePageDecoder() = default;

// Without ICU's data the bytes are read as Latin-1.
void CodePageDecoder::fillTable()
{
    for (int byte = 0; byte < 256; ++byte) {
        // Override bytes win over the converter; for example, byte 0xA0 of code page 10079 comes
        // from its own list.
        if (ownBytes_[byte] != 0) {
            table_[byte] = ownBytes_[byte];
            continue;
        }
        table_[byte] = static_cast<char16_t>(byte);
        if (!converter_ || byte < 0x80)
            continue;
        const char in = static_cast<char>(byte);
        UChar out[2];
        UErrorCode status = U_ZERO_ERROR;
        // Only a byte that yields exactly one UTF-16 unit replaces the Latin-1 default.
        if (ucnv_toUChars(converter_.get(), out, 2, &in, 1, &status) == 1 && U_SUCCESS(status))
            table_[byte] = out[0];
    }
}

// A byte the page reads as a character of its own counts only where a
// character begins, not as the second byte of a double-byte character.
void CodePageDecoder::decode(std::string_view bytes, std::u16string& out)
{
    if (!hasOwnBytes_) {
        convert(bytes, false, out);
        return;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char16_t own = ownBytes_[static_cast<unsigned char>(bytes[i])];
        if (own == 0)
            continue;
        convert(bytes.substr(start, i - start), false, out);
        // A pending lead byte means this override byte is a trail byte, so it stays in the input
        // for the next convert.
        if (waiting()) {
            start = i;
            continue;
        }
        out.push_back(own);
        start = i + 1;
    }
    convert(bytes.substr(start), false, out);
}

bool CodePageDecoder::waiting() const
{
    UErrorCode status = U_ZERO_ERROR;
    return !singleByte_ && ucnv_toUCountPending(converter_.get(), &status) > 0;
}

void CodePageDecoder::finish(std::u16string& out)
{
    convert({}, true, out);
}

void CodePageDecoder::convert(std::string_view bytes, bool flush, std::u16string& out)
{
    ConvertInPieces(*converter_, bytes, flush, pieceBytes_, codePage_, out);
}

} // namespace quorvel::rtf
