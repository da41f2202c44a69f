#include "documents/analysis_text.h"

#include <gtest/gtest.h>
#include <string>

namespace quorvel::documents {
namespace {

using namespace std::string_literals;

// Code units shown as \uXXXX outside printable ASCII, so a failure is legible.
std::string printable(std::u16string_view text)
{
    std::string out;
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
        out += escaped;
    }
    return out;
}

struct TextCase
{
    const char* name;
    std::u16string text;
    std::u16string expected;
};

// The rows marked "Qt" are what a QPlainTextEdit gave back, paragraph by
// paragraph joined with CR LF, after setPlainText of the same text.
TEST(AnalysisText, ParagraphBreaksAsTheViewMakesThem)
{
    const TextCase cases[] = {
        {"Qt: LF", u"a\nb", u"a\r\nb"},
        {"Qt: CR LF is one break", u"a\r\nb", u"a\r\nb"},
        {"Qt: lone CR", u"a\rb", u"a\r\nb"},
        {"Qt: paragraph separator", u"a\u2029b", u"a\r\nb"},
        {"Qt: frame marks", u"a\uFDD0b\uFDD1c", u"a\r\nb\r\nc"},
        {"Qt: line separator stays in the paragraph", u"a\u2028b", u"a\u2028b"},
        {"Qt: LF CR is two breaks", u"a\n\rb", u"a\r\n\r\nb"},
        {"Qt: CR LF CR LF is two breaks", u"a\r\n\r\nb", u"a\r\n\r\nb"},
        {"Qt: CR then paragraph separator", u"a\r\u2029b", u"a\r\n\r\nb"},
        {"Qt: line separator then LF", u"a\u2028\nb", u"a\u2028\r\nb"},
        {"Qt: a break at the end", u"a\r", u"a\r\n"},
        {"Qt: a break alone", u"\u2029", u"\r\n"},
        {"Qt: nothing", u"", u""},
        {"Qt: other controls stay", u"a\v\f\t\0\u0085b"s, u"a\v\f\t\0\u0085b"s},
        {"Qt: no-break space, object mark, surrogates stay", u"\u00A0\uFFFC\U0001F600",
         u"\u00A0\uFFFC\U0001F600"},
        // The window makes CR LF one LF first: CR CR LF leaves CR LF, one break.
        {"CR CR LF is one break", u"a\r\r\nb", u"a\r\nb"},
        {"CR CR CR LF is two breaks", u"a\r\r\r\nb", u"a\r\n\r\nb"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printable(AnalysisTextOf(c.text)), printable(c.expected));
    }
}

// Checked against Qt for every code unit between two letters.
TEST(AnalysisText, EveryOtherCodeUnitStaysInItsParagraph)
{
    const std::u16string breaks = u"\n\r\u2029\uFDD0\uFDD1";
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const std::u16string text = {u'a', static_cast<char16_t>(unit), u'b'};
        const std::u16string expected =
            breaks.find(static_cast<char16_t>(unit)) != std::u16string::npos ? u"a\r\nb" : text;
        ASSERT_EQ(printable(AnalysisTextOf(text)), printable(expected));
    }
}

rtf::Document documentOf(std::initializer_list<std::u16string> runTexts)
{
    rtf::Document document;
    bool bold = false;
    for (const std::u16string& text : runTexts) {
        document.runs.push_back({text, {}});
        document.runs.back().format.bold = bold;
        bold = !bold;
    }
    return document;
}

TEST(AnalysisText, DocumentRunsAreJoinedBeforeTheirBreaksAreTaken)
{
    const struct
    {
        const char* name;
        rtf::Document document;
        std::u16string expected;
    } cases[] = {
        {"paragraph ends and line breaks", documentOf({u"a\n", u"b\u2028c\n"}),
         u"a\r\nb\u2028c\r\n"},
        {"CR at a run's end and LF at the next's start are one break", documentOf({u"a\r", u"\nb"}),
         u"a\r\nb"},
        {"CR CR LF across runs is one break", documentOf({u"a\r", u"\r", u"\nb"}), u"a\r\nb"},
        {"no runs", rtf::Document{}, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printable(AnalysisTextOf(c.document)), printable(c.expected));
    }
}

// Plain text reaches the view as decodeTextFile gives it, which keeps the
// paragraph separator; the view breaks there.
TEST(AnalysisText, DocumentFileOfEitherKind)
{
    DocumentFile plain;
    plain.plainText.text = u"a\r\nb\u2029c";
    EXPECT_EQ(printable(AnalysisTextOf(plain)), printable(u"a\r\nb\r\nc"));

    DocumentFile rtf;
    rtf.kind = FileKind::Rtf;
    rtf.plainText.text = u"not this";
    rtf.rtf = documentOf({u"x\n", u"y"});
    EXPECT_EQ(printable(AnalysisTextOf(rtf)), printable(u"x\r\ny"));
}

} // namespace
} // namespace quorvel::documents
