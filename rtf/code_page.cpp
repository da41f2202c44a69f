#include "rtf/code_page.h"

#include <unicode/ucnv.h>
#include <utility>

namespace quorvel::rtf {

namespace {

// ICU's name of a Windows code page number, or null for one we do not know.
const char* icuName(int codePage)
{
    static const std::pair<int, const char*> kNames[] = {
        {437, "ibm-437"},          {720, "ibm-720"},
        {737, "ibm-737"},          {775, "ibm-775"},
        {850, "ibm-850"},          {852, "ibm-852"},
        {855, "ibm-855"},          {857, "ibm-857"},
        {860, "ibm-860"},          {861, "ibm-861"},
        {862, "ibm-862"},          {863, "ibm-863"},
        {864, "ibm-864"},          {865, "ibm-865"},
        {866, "ibm-866"},          {869, "ibm-869"},
        {874, "windows-874"},      {932, "windows-932"},
        {936, "windows-936"},      {949, "windows-949"},
        {950, "windows-950"},      {1250, "windows-1250"},
        {1251, "windows-1251"},    {1252, "windows-1252"},
        {1253, "windows-1253"},    {1254, "windows-1254"},
        {1255, "windows-1255"},    {1256, "windows-1256"},
        {1257, "windows-1257"},    {1258, "windows-1258"},
        {10000, "macintosh"},      {10006, "x-mac-greek"},
        {10007, "x-mac-cyrillic"}, {10029, "x-mac-centraleurope"},
        {10081, "x-mac-turkish"},  {20866, "koi8-r"},
        {21866, "koi8-u"},         {28591, "iso-8859-1"},
        {28592, "iso-8859-2"},     {28595, "iso-8859-5"},
        {28597, "iso-8859-7"},     {28605, "iso-8859-15"},
        {65001, "utf-8"},
    };
    for (const auto& [number, name] : kNames)
        if (number == codePage)
            return name;
    return nullptr;
}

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

UConverter* openConverter(int codePage)
{
    if (const char* name = icuName(codePage))
        if (UConverter* converter = openConverter(name))
            return converter;
    return openConverter("windows-1252");
}

} // namespace

int SupportedCodePage(int codePage)
{
    return icuName(codePage) ? codePage : kWindowsLatin1;
}

int CodePageOfCharset(int charset)
{
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

void CodePageDecoder::CloseConverter::operator()(UConverter* converter) const
{
    ucnv_close(converter);
}

CodePageDecoder::CodePageDecoder(int codePage) : converter_(openConverter(codePage))
{
    singleByte_ = !converter_ || ucnv_getMaxCharSize(converter_.get()) == 1;
    if (singleByte_)
        fillTable();
}

CodePageDecoder::~CodePageDecoder() = default;

// Without ICU's data the bytes are read as Latin-1.
void CodePageDecoder::fillTable()
{
    for (int byte = 0; byte < 256; ++byte) {
        table_[byte] = static_cast<char16_t>(byte);
        if (!converter_ || byte < 0x80)
            continue;
        const char in = static_cast<char>(byte);
        UChar out[2];
        UErrorCode status = U_ZERO_ERROR;
        if (ucnv_toUChars(converter_.get(), out, 2, &in, 1, &status) == 1 && U_SUCCESS(status))
            table_[byte] = out[0];
    }
}

void CodePageDecoder::decode(std::string_view bytes, std::u16string& out)
{
    if (bytes.empty())
        return;
    // No page turns a byte into more than two UTF-16 code units.
    const std::size_t start = out.size();
    out.resize(start + 2 * bytes.size());
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_toUChars(converter_.get(), out.data() + start, static_cast<int32_t>(2 * bytes.size()),
                      bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    out.resize(U_SUCCESS(status) ? start + static_cast<std::size_t>(length) : start);
}

} // namespace quorvel::rtf
