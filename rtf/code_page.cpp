#include "rtf/code_page.h"

namespace quorvel::rtf {

namespace {

constexpr char16_t kNoBreakSpace = u'\u00A0';
constexpr char16_t kCopyright = u'\u00A9';
constexpr char16_t kTradeMark = u'\u2122';
constexpr char16_t kEllipsis = u'\u2026';
// Apple's private-use characters for the half-width and full-width
// metrics of the Chinese pages.
constexpr char16_t kHalfWidthMetric = u'\uF880';
constexpr char16_t kFullWidthMetric = u'\uF881';

// The Mac OS code pages that ICU lacks, as the single bytes where Apple's
// published tables (JAPANESE.TXT, CHINTRAD.TXT, ...) differ from the ICU page
// each builds on. Their double-byte characters are those of the national
// standard; Apple's few double-byte additions (vertical forms, circled
// numbers) are not decoded.
//
// Mac Japanese on Shift_JIS. Byte 0x5C stays the backslash, as in
// LibreOffice, where Apple's table has the yen sign: so ASCII means itself.
constexpr ByteCharacter kMacJapanese[] = {
    {0x80, u'\\'}, {0xA0, kNoBreakSpace}, {0xFD, kCopyright}, {0xFE, kTradeMark}, {0xFF, kEllipsis},
};
// Mac Traditional Chinese on Big5.
constexpr ByteCharacter kMacTraditionalChinese[] = {
    {0x80, u'\\'},      {0x81, kHalfWidthMetric}, {0x82, kFullWidthMetric}, {0xA0, kNoBreakSpace},
    {0xFD, kCopyright}, {0xFE, kTradeMark},       {0xFF, kEllipsis},
};
// Mac Simplified Chinese on GB 2312.
constexpr ByteCharacter kMacSimplifiedChinese[] = {
    {0x80, u'\u00FC'},  {0x81, kHalfWidthMetric}, {0x82, kFullWidthMetric}, {0xA0, kNoBreakSpace},
    {0xFD, kCopyright}, {0xFE, kTradeMark},       {0xFF, kEllipsis},
};
// Mac Korean on EUC-KR.
constexpr ByteCharacter kMacKorean[] = {
    {0x80, kNoBreakSpace},
    {0x81, u'\u20A9'},
    {0x83, kCopyright},
    {0xFF, kEllipsis},
};
// Mac Icelandic, Croatian and Romanian on Mac Roman.
constexpr ByteCharacter kMacIcelandic[] = {
    {0xA0, u'\u00DD'}, {0xDC, u'\u00D0'}, {0xDD, u'\u00F0'},
    {0xDE, u'\u00DE'}, {0xDF, u'\u00FE'}, {0xE0, u'\u00FD'},
};
constexpr ByteCharacter kMacCroatian[] = {
    {0xA9, u'\u0160'}, {0xAE, u'\u017D'}, {0xB4, u'\u2206'}, {0xB9, u'\u0161'}, {0xBE, u'\u017E'},
    {0xC6, u'\u0106'}, {0xC8, u'\u010C'}, {0xD0, u'\u0110'}, {0xD8, u'\uF8FF'}, {0xD9, u'\u00A9'},
    {0xDE, u'\u00C6'}, {0xDF, u'\u00BB'}, {0xE0, u'\u2013'}, {0xE6, u'\u0107'}, {0xE8, u'\u010D'},
    {0xF0, u'\u0111'}, {0xF9, u'\u03C0'}, {0xFA, u'\u00CB'}, {0xFD, u'\u00CA'}, {0xFE, u'\u00E6'},
};
constexpr ByteCharacter kMacRomanian[] = {
    {0xAE, u'\u0102'}, {0xAF, u'\u0218'}, {0xBE, u'\u0103'},
    {0xBF, u'\u0219'}, {0xDE, u'\u021A'}, {0xDF, u'\u021B'},
};

struct KnownCodePage
{
    int number;
    CodePageSource source;
};

// The Windows code page numbers RTF uses, Mac OS pages included.
constexpr KnownCodePage kCodePages[] = {
    {437, {"ibm-437"}},
    {720, {"ibm-720"}},
    {737, {"ibm-737"}},
    {775, {"ibm-775"}},
    {850, {"ibm-850"}},
    {852, {"ibm-852"}},
    {855, {"ibm-855"}},
    {857, {"ibm-857"}},
    {860, {"ibm-860"}},
    {861, {"ibm-861"}},
    {862, {"ibm-862"}},
    {863, {"ibm-863"}},
    {864, {"ibm-864"}},
    {865, {"ibm-865"}},
    {866, {"ibm-866"}},
    {869, {"ibm-869"}},
    {874, {"windows-874"}},
    {932, {"windows-932"}},
    {936, {"windows-936"}},
    {949, {"windows-949"}},
    {950, {"windows-950"}},
    {1250, {"windows-1250"}},
    {1251, {"windows-1251"}},
    {1252, {"windows-1252"}},
    {1253, {"windows-1253"}},
    {1254, {"windows-1254"}},
    {1255, {"windows-1255"}},
    {1256, {"windows-1256"}},
    {1257, {"windows-1257"}},
    {1258, {"windows-1258"}},
    {10000, {"macintosh"}},
    {10001, {"windows-932", kMacJapanese}},
    {10002, {"windows-950", kMacTraditionalChinese}},
    {10003, {"EUC-KR", kMacKorean}},
    {10006, {"x-mac-greek"}},
    {10007, {"x-mac-cyrillic"}},
    {10008, {"GB2312", kMacSimplifiedChinese}},
    {10010, {"macintosh", kMacRomanian}},
    {10017, {"x-mac-cyrillic"}}, // Apple's Cyrillic table took in the Ukrainian one
    {10029, {"x-mac-centraleurope"}},
    {10079, {"macintosh", kMacIcelandic}},
    {10081, {"x-mac-turkish"}},
    {10082, {"macintosh", kMacCroatian}},
    {20866, {"koi8-r"}},
    {21866, {"koi8-u"}},
    {28591, {"iso-8859-1"}},
    {28592, {"iso-8859-2"}},
    {28595, {"iso-8859-5"}},
    {28597, {"iso-8859-7"}},
    {28605, {"iso-8859-15"}},
    {65001, {"utf-8"}},
};

} // namespace

CodePageSource SourceOf(int codePage)
{
    for (const KnownCodePage& known : kCodePages)
        if (known.number == codePage)
            return known.source;
    return {};
}

int SupportedCodePage(int codePage)
{
    return SourceOf(codePage).icuName ? codePage : kWindowsLatin1;
}

int CodePageOfCharset(int charset)
{
    switch (charset) {
    case 0:
        return kWindowsLatin1;
    case 77:
        return 10000;
    case 78:
        return 10001;
    case 79:
        return 10003;
    case 80:
        return 10008;
    case 81:
        return 10002;
    case 85:
        return 10006;
    case 86:
        return 10081;
    case 88:
        return 10029;
    case 89:
        return 10007;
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

} // namespace quorvel::rtf
