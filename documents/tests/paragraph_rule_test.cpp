/*
 * Tests AnalysisFormOf on strings and on RTF runs: which code units break a paragraph, how CR LF
 * pairs count, and that text already in form is not copied.
 */
#include "documents/paragraph_rule.h"
#include "documents/tests/test_text.h"

#include <gtest/gtest.h>
#include <string>

namespace quorvel::documents {
namespace {

using namespace std::string_literals;
using testing::documentOfRuns;
using testing::printable;

TEST(ParagraphRule, BreaksAtCrLfLfLoneCrAndParagraphSeparatorOnly)
{
    // A CR followed by anything but LF, or an LF not after a CR, is a break on its own, so "LF CR"
    // and "CR CR LF" each make two.
    const struct
    {
        const char* name;
        std::u16string text;
        std::u16string expected;
    } cases[] = {
        {"LF", u"a\nb", u"a\r\nb"},
        {"CR LF is one break", u"a\r\nb", u"a\r\nb"},
        {"lone CR", u"a\rb", u"a\r\nb"},
        {"paragraph separator", u"a\u2029b", u"a\r\nb"},
        {"line separator stays in the paragraph", u"a\u2028b", u"a\u2028b"},
        {"U+FDD0 and U+FDD1 are characters", u"a\uFDD0b\uFDD1c", u"a\uFDD0b\uFDD1c"},
        {"LF CR is two breaks", u"a\n\rb", u"a\r\n\r\nb"},
        {"CR CR LF is two breaks", u"a\r\r\nb", u"a\r\n\r\nb"},
        {"CR LF CR LF is two breaks", u"a\r\n\r\nb", u"a\r\n\r\nb"},
        {"CR then paragraph separator is two breaks", u"a\r\u2029b", u"a\r\n\r\nb"},
        {"paragraph separator then LF is two breaks", u"a\u2029\nb", u"a\r\n\r\nb"},
        {"a break at the end", u"a\r", u"a\r\n"},
        {"a break alone", u"\u2029", u"\r\n"},
        {"nothing", u"", u""},
        {"other controls stay", u"a\v\f\t\0\u0085b"s, u"a\v\f\t\0\u0085b"s},
        {"no-break space, object mark, surrogates stay", u"\u00A0\uFFFC\U0001F600\xD800",
         u"\u00A0\uFFFC\U0001F600\xD800"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printable(AnalysisFormOf(c.text)), printable(c.expected));
    }
}

TEST(ParagraphRule, EveryOtherCodeUnitStaysInItsParagraph)
{
    // Tries every 16-bit value between 'a' and 'b'; only LF, CR and U+2029 may turn into CR LF,
    // each standing alone here.
    const std::u16string breaks = u"\n\r\u2029";
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const std::u16string text = {u'a', static_cast<char16_t>(unit), u'b'};
        const std::u16string expected =
            breaks.find(static_cast<char16_t>(unit)) != std::u16string::npos ? u"a\r\nb" : text;
        // ASSERT stops at the first failing unit rather than reporting thousands.
        ASSERT_EQ(printable(AnalysisFormOf(text)), printable(expected));
    }
}

// The tool reads whole corpora: a decoded text, already CR LF at every
// break, is taken as it is.
TEST(ParagraphRule, TextInAnalysisFormIsNotCopied)
{
    // U+FDD0 sits in the text to show that such characters do not leave the no-copy path.
    std::u16string text = u"one\r\ntwo\r\n\r\nthree \uFDD0";
    const char16_t* units = text.data();
    // Equal data pointers show the moved-in buffer came back, because inAnalysisForm accepted it.
    const std::u16string same = AnalysisFormOf(std::move(text));
    EXPECT_EQ(same.data(), units);
    EXPECT_EQ(same, u"one\r\ntwo\r\n\r\nthree \uFDD0");
}

TEST(ParagraphRule, DocumentRunsAreJoinedBeforeTheirBreaksAreTaken)
{
    // One ParagraphRule reads all runs, so a CR ending a run still pairs with an LF starting the
    // next.
    const struct
    {
        const char* name;
        rtf::Document document;
        std::u16string expected;
    } cases[] = {
        {"paragraph ends and line breaks", documentOfRuns({u"a\n", u"b\u2028c\n"}),
         u"a\r\nb\u2028c\r\n"},
        {"CR at a run's end and LF at the next's start are one break",
         documentOfRuns({u"a\r", u"\nb"}), u"a\r\nb"},
        {"CR CR LF across runs is two breaks", documentOfRuns({u"a\r", u"\r", u"\nb"}),
         u"a\r\n\r\nb"},
        {"frame marks and paragraph separators", documentOfRuns({u"a\uFDD0", u"\u2029\uFDD1"}),
         u"a\uFDD0\r\n\uFDD1"},
        {"no runs", rtf::Document{}, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printable(AnalysisFormOf(c.document)), printable(c.expected));
    }
}

} // namespace
} // namespace quorvel::documents
