// The same file gives the same tokens and metrics in the window and in the
// command-line tool. The window's side is the real text view, loaded as the
// window opens a file (ReadFileForView, ShowInView), and Process through the
// window model with the text the view hands it; the tool's side is the
// library function `quorvel-cli analyse` runs on each file.
#include "analysis/analysis.h"
#include "cli/file_analysis.h"
#include "view_model/tests/fake_ports.h"
#include "view_model/window_model.h"
#include "window/file_for_view.h"
#include "window/tests/view_paragraphs.h"
#include "window/text_view.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <exception>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quorvel {
namespace {

// Writes a byte-order mark, FE FF for big-endian or FF FE for little-endian, then each UTF-16 code
// unit as two bytes. The high byte goes first when big-endian: 'o' (0x006F) becomes 00 6F, or 6F
// 00 little-endian.
QByteArray utf16Bytes(std::u16string_view text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const char16_t c : text) {
        const char high = static_cast<char>(c >> 8);
        const char low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// The name is both the file name inside the temporary folder and the trace label. The bytes are
// written unchanged.
struct CraftedFile
{
    const char* name;
    QByteArray bytes;
};

// Each file holds three paragraphs or more, so the lag 1 fits every format.
const std::vector<CraftedFile>& craftedFiles()
{
    // Built once and kept for the whole run, so references into it stay valid, as the hand-worked
    // cases below rely on by index: [0] is the paragraph-separator file and [1] the frame-mark
    // file. The NUL entry passes its length, 21 bytes, because a literal holding a NUL would
    // otherwise stop at the first one.
    static const std::vector<CraftedFile> files = {
        {"paragraph-separators.txt", "one two\xE2\x80\xA9two three\xE2\x80\xA9one two"},
        {"frame-marks.txt", "alpha\xEF\xB7\x90"
                            "beta\ngamma\xEF\xB7\x91"
                            "alpha\nbeta"},
        {"lone-cr.txt", "one\rtwo one\rthree two\r"},
        {"cr-lf.txt", "one\r\ntwo\r\none two\r\n"},
        {"lf-cr.txt", "one\n\rtwo\n\rone two"},
        {"nul.txt", QByteArray("one\0two\none\0three\ntwo", 21)},
        {"utf8-bom.txt", "\xEF\xBB\xBF"
                         "caf\xC3\xA9 one\ncaf\xC3\xA9\none"},
        {"utf16le-bom.txt", utf16Bytes(u"one two\r\nthree one\u2029two\nthree", false)},
        {"utf16be-bom.txt", utf16Bytes(u"one two\r\nthree\uFDD0one\rtwo", true)},
        {"windows-1252.txt", "caf\xE9 na\xEFve\r\ncaf\xE9\r\n\x80 one"},
        {"breaks.rtf", "{\\rtf1\\ansi one two\\par two\\line three\\par one\\u-560?four\\par "
                       "\\u8233?five\\u13?\\par}"},
    };
    return files;
}

// Members are built in declaration order, so port and strip exist before the model that takes
// them. The folder and everything written into it go away with each test's fixture.
class OneDocumentTest : public ::testing::Test
{
protected:
    // WriteOnly truncates an existing file, so a name can be rewritten. A failed open is only a
    // non-fatal expectation, and the path is still returned.
    QString write(const CraftedFile& file)
    {
        const QString path = folder.filePath(QString::fromLatin1(file.name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.bytes);
        return path;
    }

    // What the window analyses after opening the file and pressing Process.
    // The view is checked to show the document's paragraphs on the way.
    void processInTheWindow(const QString& path, InputFormat format)
    {
        // Each ASSERT here only returns from this helper. The calling test goes on, and its own
        // checks then fail.
        FileForView read = ReadFileForView(path);
        ShowInView(view, read);
        ASSERT_TRUE(SameParagraphs(*view.document(), view.shownDocument()));
        // Holding the shared pointer keeps the view's text alive while it is passed by reference
        // to the port and the model.
        const std::shared_ptr<const std::u16string> text = view.sharedText();
        port.setText(*text, 100);
        ASSERT_EQ(model.process(*text, format, u"1").end, CommandEnd::Done);
    }

    // A reference into the model, valid only until the next process call replaces the analysis.
    const Analysis& windowAnalysis() const { return model.analysis(); }

    QTemporaryDir folder;
    TextView view;
    FakeTextView port;
    FakeStrip strip{20};
    WindowModel model{port, strip};
};

// The path is turned into bytes with the filesystem encoding, as the library takes a std::string.
// An exception becomes a test failure, and the partly filled result is still returned, so the
// comparisons fail instead of stopping the loop.
cli::FileAnalysis analyseInTheTool(const QString& path, InputFormat format)
{
    cli::FileAnalysis result;
    result.path = QFile::encodeName(path).toStdString();
    try {
        cli::analyseFile(result, format, cli::LagOption{1, "1"}, 1);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    return result;
}

std::vector<std::u16string> typesOf(const TokenList& tokens)
{
    std::vector<std::u16string> types;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        types.emplace_back(tokens.string(i));
    return types;
}

// Sizes are compared first so that memcmp never reads past the shorter span. Comparing bytes
// rather than values makes floating-point metrics match bit for bit.
bool sameRecords(std::span<const TokenRecord> x, std::span<const TokenRecord> y)
{
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size_bytes()) == 0;
}

bool sameRanges(const MetricRanges& x, const MetricRanges& y)
{
    return std::memcmp(&x, &y, sizeof x) == 0;
}

TEST_F(OneDocumentTest, TheWindowAndTheToolAnalyseTheSameText)
{
    // One fixture serves every file and format, so the same view and model are reloaded and
    // reprocessed each time.
    for (const CraftedFile& file : craftedFiles()) {
        const QString path = write(file);
        for (const InputFormat format : {InputFormat::StandardText, InputFormat::Lines}) {
            SCOPED_TRACE(std::string(file.name) +
                         (format == InputFormat::Lines ? ", lines" : ", standard text"));
            processInTheWindow(path, format);
            const cli::FileAnalysis tool = analyseInTheTool(path, format);
            const Analysis& window = windowAnalysis();
            // A fatal assertion in the test body ends the whole test, not only the current file.
            ASSERT_GE(window.tokens().size(), 3u);
            EXPECT_EQ(typesOf(window.tokens()), typesOf(tool.analysis.tokens()));
            EXPECT_TRUE(sameRecords(window.tokens().records(), tool.analysis.tokens().records()))
                << "spans, type counts, differences and lag metrics, to the last bit";
            EXPECT_TRUE(
                std::ranges::equal(window.tokens().typeIds(), tool.analysis.tokens().typeIds()));
            EXPECT_TRUE(std::ranges::equal(window.expected(), tool.analysis.expected()));
            EXPECT_TRUE(sameRanges(window.ranges(), tool.analysis.ranges()));
        }
    }
}

// Position and length count UTF-16 code units in the text the view hands over.
struct Token
{
    std::u16string type;
    uint32_t position;
    uint32_t length;
    bool operator==(const Token&) const = default;
};

std::vector<Token> tokensOf(const TokenList& tokens)
{
    std::vector<Token> out;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        out.push_back(
            {std::u16string(tokens.string(i)), tokens.record(i).position, tokens.record(i).length});
    return out;
}

// One token per paragraph, worked out by hand: U+2029 ends a paragraph in
// both programs, U+FDD0 and U+FDD1 end none.
TEST_F(OneDocumentTest, ParagraphsAsWorkedOutByHand)
{
    const struct
    {
        const CraftedFile& file;
        std::vector<Token> lines;
    } cases[] = {
        {craftedFiles()[0], {{u"one two", 0, 7}, {u"two three", 8, 9}, {u"one two", 18, 7}}},
        {craftedFiles()[1],
         {{u"alpha\uFDD0beta", 0, 10}, {u"gamma\uFDD1alpha", 11, 11}, {u"beta", 23, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.name);
        const QString path = write(c.file);
        processInTheWindow(path, InputFormat::Lines);
        EXPECT_EQ(tokensOf(windowAnalysis().tokens()), c.lines);
        EXPECT_EQ(tokensOf(analyseInTheTool(path, InputFormat::Lines).analysis.tokens()), c.lines);
    }
}

} // namespace
} // namespace quorvel
