/*
 * Checks that both kinds of document file give the same CR LF analysis text, and what each leaves
 * behind in the file.
 */
#include "documents/analysis_text.h"
#include "documents/tests/test_text.h"

#include <gtest/gtest.h>

namespace quorvel::documents {
namespace {

using testing::bold;
using testing::printable;

TEST(AnalysisText, DocumentFileOfEitherKind)
{
    DocumentFile plain;
    // U+2029 becomes CR LF while U+FDD0 stays a character; the encoding must survive the move of
    // the text.
    plain.plainText.text = u"a\r\nb\u2029c\uFDD0";
    plain.plainText.encoding = TextEncoding::Windows1252;
    EXPECT_EQ(printable(TakeTextDocument(plain).analysisText()), printable(u"a\r\nb\r\nc\uFDD0"));
    EXPECT_TRUE(plain.plainText.text.empty()) << "moved out";
    EXPECT_EQ(plain.plainText.encoding, TextEncoding::Windows1252);

    DocumentFile rtf;
    rtf.kind = FileKind::Rtf;
    // Plain text set on an RTF file must be ignored, since the kind alone decides which content is
    // read.
    rtf.plainText.text = u"not this";
    rtf.rtf.runs = {{u"x\r", {}}, {u"\ny", bold()}};
    EXPECT_EQ(printable(TakeTextDocument(rtf).analysisText()), printable(u"x\r\ny"));
    EXPECT_EQ(rtf.rtf.runs.size(), 2u) << "the runs stay, for their formats";
    EXPECT_EQ(printable(AnalysisTextOf(rtf)), printable(u"x\r\ny"));
}

} // namespace
} // namespace quorvel::documents
