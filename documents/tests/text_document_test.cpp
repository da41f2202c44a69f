/*
 * Checks TextDocument from the outside: documents built from strings and RTF runs, their
 * paragraphs, counts and lengths in both position systems, editorText and replace in editor
 * positions, refusal of out-of-range edits, a seeded random comparison against a plain string, and
 * how the shared text behaves through copies, holders and release. Each expectation after an edit
 * is stated as the analysis text, with CR LF at every break.
 */
#include "documents/tests/test_text.h"
#include "documents/text_document.h"

#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvel::documents {
namespace {

using testing::bold;
using testing::printable;

// Copies each view into an owned string, so the result compares by content with a vector of
// strings.
std::vector<std::u16string> paragraphsOf(const TextDocument& document)
{
    std::vector<std::u16string> out;
    for (const std::u16string_view p : document.paragraphs())
        out.emplace_back(p);
    return out;
}

TEST(TextDocument, ParagraphsAndLengthsInBothPositionSystems)
{
    const struct
    {
        const char* name;
        TextDocument document;
        std::vector<std::u16string> paragraphs;
        std::size_t editorLength;
    } cases[] = {
        {"empty", TextDocument(), {u""}, 0},
        {"one paragraph", TextDocument(u"one two"), {u"one two"}, 7},
        {"every kind of break",
         TextDocument(u"a\nb\r\nc\rd\u2029e"),
         {u"a", u"b", u"c", u"d", u"e"},
         9},
        {"empty paragraphs at both ends", TextDocument(u"\nx\n"), {u"", u"x", u""}, 3},
        {"line separator and frame marks inside",
         TextDocument(u"a\u2028b\uFDD0\uFDD1"),
         {u"a\u2028b\uFDD0\uFDD1"},
         5},
        {"RTF runs",
         TextDocument(rtf::Document{{{u"ab\r", {}}, {u"\ncd\n", bold()}}}),
         {u"ab", u"cd", u""},
         6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paragraphsOf(c.document), c.paragraphs);
        EXPECT_EQ(c.document.paragraphCount(), c.paragraphs.size());
        EXPECT_EQ(c.document.editorLength(), c.editorLength);
        EXPECT_EQ(c.document.analysisText().size(), c.editorLength + c.paragraphs.size() - 1);
    }
}

TEST(TextDocument, EditorTextMarksBreaksAsAViewDoes)
{
    // Editor positions here are a0 b1 break2 c3 d4 break5 break6 e7 f8, nine in all, so position 9
    // with length 0 is the end of the text.
    const TextDocument document(u"ab\ncd\n\nef");
    const struct
    {
        std::size_t position, length;
        std::u16string expected;
    } cases[] = {
        {0, 9, u"ab\u2029cd\u2029\u2029ef"},
        {2, 1, u"\u2029"},
        {1, 3, u"b\u2029c"},
        {5, 2, u"\u2029\u2029"},
        {9, 0, u""},
        {7, 2, u"ef"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printable(document.editorText(c.position, c.length)), printable(c.expected))
            << c.position << "+" << c.length;
}

// Edits in editor positions, with breaks as a view hands them out.
TEST(TextDocument, ReplaceInEditorPositions)
{
    const struct
    {
        const char* name;
        std::u16string text;
        std::size_t position, removed;
        std::u16string inserted;
        std::u16string expected;
    } cases[] = {
        {"typed at the start", u"ab\ncd", 0, 0, u"x", u"xab\r\ncd"},
        {"typed at the end", u"ab\ncd", 5, 0, u"x", u"ab\r\ncdx"},
        {"typed after a break", u"ab\ncd", 3, 0, u"x", u"ab\r\nxcd"},
        {"typed before a break", u"ab\ncd", 2, 0, u"x", u"abx\r\ncd"},
        {"a new paragraph", u"ab\ncd", 1, 0, u"\u2029", u"a\r\nb\r\ncd"},
        {"a break removed", u"ab\ncd", 2, 1, u"", u"abcd"},
        {"removed across a break", u"ab\ncd", 1, 3, u"", u"ad"},
        {"replaced across two breaks", u"ab\n\ncd", 1, 4, u"X\u2029Y", u"aX\r\nYd"},
        {"pasted with every kind of break", u"ab", 1, 0, u"1\r\n2\n3\r4\u2029",
         u"a1\r\n2\r\n3\r\n4\r\nb"},
        {"the whole text", u"ab\ncd", 0, 5, u"new", u"new"},
        {"the last break", u"ab\n", 2, 1, u"", u"ab"},
        {"into an empty document", u"", 0, 0, u"\u2029", u"\r\n"},
        {"nothing for nothing", u"ab\ncd", 3, 0, u"", u"ab\r\ncd"},
        {"frame marks are characters", u"a", 1, 0, u"\uFDD0\uFDD1", u"a\uFDD0\uFDD1"},
        // Positions are found a block of 4096 units at a time; the CR of this
        // break ends the first block, its LF starts the second.
        {"after a break at a block's end", std::u16string(4095, u'a') + u"\nbc", 4096, 1, u"x",
         std::u16string(4095, u'a') + u"\r\nxc"},
        {"a break at a block's end removed", std::u16string(4095, u'a') + u"\nbc", 4095, 1, u"",
         std::u16string(4095, u'a') + u"bc"},
    };
    // Each case starts from a fresh document, so one case's edit never reaches the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextDocument document(c.text);
        document.replace(c.position, c.removed, c.inserted);
        EXPECT_EQ(printable(document.analysisText()), printable(c.expected));
        // The counts follow the text: one paragraph more than CR LF pairs.
        std::size_t pairs = 0;
        // Counts CR LF pairs in the expected text; for "a1\r\n2\r\n3\r\n4\r\nb" there are 4,
        // giving 5 paragraphs and 14 - 4 = 10 editor positions.
        for (std::size_t at = c.expected.find(u"\r\n"); at != std::u16string::npos;
             at = c.expected.find(u"\r\n", at + 2))
            ++pairs;
        EXPECT_EQ(document.paragraphCount(), pairs + 1);
        EXPECT_EQ(document.editorLength(), c.expected.size() - pairs);
    }
}

TEST(TextDocument, EditsBeyondTheTextAreRefused)
{
    const struct
    {
        std::size_t position, removed;
    } cases[] = {{6, 0}, {5, 1}, {0, 6}, {3, SIZE_MAX}};
    for (const auto& c : cases) {
        TextDocument document(u"ab\ncd");
        EXPECT_THROW(document.replace(c.position, c.removed, u"x"), std::out_of_range)
            << c.position << "+" << c.removed;
        EXPECT_EQ(document.analysisText(), u"ab\r\ncd") << "left as it was";
    }
}

// A long text, whose positions are found a block at a time: random edits
// agree with a text of editor positions edited by std::u16string, breaks as
// U+2029, made CR LF at the end.
TEST(TextDocument, RandomEditsOfALongTextAgreeWithAPlainString)
{
    // A fixed seed gives the same 400 edits on every run, so a failing edit number can be
    // reproduced.
    std::mt19937 random(2026);
    const auto below = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    // The reference keeps breaks as U+2029, one unit each, so its size is the document's editor
    // length after every edit.
    const std::u16string pieces[] = {u"a", u"bc", u"\u2029", u"\u2029\u2029", u"\uFDD0", u" "};
    const auto randomText = [&](std::size_t units) {
        std::u16string text;
        while (text.size() < units)
            text += pieces[below(std::size(pieces))];
        return text;
    };
    const auto analysisFormOf = [](const std::u16string& editorText) {
        std::u16string out;
        for (const char16_t c : editorText)
            out += c == u'\u2029' ? std::u16string(u"\r\n") : std::u16string(1, c);
        return out;
    };
    // About 20000 units span several 4096-unit blocks, so position lookups go through the
    // whole-block loop as well as the unit-by-unit one.
    std::u16string reference = randomText(20000);
    TextDocument document(reference);
    for (int edit = 0; edit < 400; ++edit) {
        const std::size_t position = below(reference.size() + 1);
        // At most 50 positions removed, and never past the end of the reference.
        const std::size_t removed =
            below(std::min<std::size_t>(reference.size() - position, 50) + 1);
        // randomText stops once it reaches the length asked for; a two-unit piece can carry it one
        // unit past, and zero gives an empty insertion.
        const std::u16string inserted = randomText(below(12));
        reference.replace(position, removed, inserted);
        document.replace(position, removed, inserted);
        ASSERT_EQ(document.editorLength(), reference.size()) << "edit " << edit;
    }
    EXPECT_TRUE(document.analysisText() == analysisFormOf(reference));
    EXPECT_TRUE(document.editorText(0, reference.size()) == reference);
}

TEST(TextDocument, AHeldTextStaysAsItIsThroughEdits)
{
    TextDocument document(u"one\ntwo");
    const std::shared_ptr<const std::u16string> held = document.sharedAnalysisText();
    // Both calls return the same pointer, so holding the text shares it rather than copying.
    EXPECT_EQ(document.sharedAnalysisText(), held) << "shared, not copied";
    TextDocument copy = document;
    // Editor position 3 is the break, which the space replaces; since the held pointer and the
    // copy still share the string, replace writes to a fresh copy of it and both keep the old
    // text.
    document.replace(3, 1, u" ");
    EXPECT_EQ(*held, u"one\r\ntwo");
    EXPECT_EQ(copy.analysisText(), u"one\r\ntwo");
    EXPECT_EQ(document.analysisText(), u"one two");
    // The copy still shares its text with the held pointer, so its own edit copies again and
    // leaves document untouched.
    copy.replace(0, 0, u"x");
    EXPECT_EQ(document.analysisText(), u"one two");
    EXPECT_EQ(copy.analysisText(), u"xone\r\ntwo");
}

TEST(TextDocument, ReleasedTextLeavesTheDocumentEmpty)
{
    TextDocument document(u"the first paragraph\nthe second");
    // The data pointer is taken while the document is the only holder, so the release can move the
    // string rather than copy it.
    const char16_t* units = document.analysisText().data();
    const std::u16string text = document.releaseAnalysisText();
    EXPECT_EQ(text, u"the first paragraph\r\nthe second");
    EXPECT_EQ(text.data(), units) << "moved, not copied";
    EXPECT_EQ(document.analysisText(), u"");
    EXPECT_EQ(document.paragraphCount(), 1u);

    // Here a second holder exists, so the release copies the text out and the held string stays as
    // it was.
    TextDocument shared(u"c");
    const std::shared_ptr<const std::u16string> held = shared.sharedAnalysisText();
    EXPECT_EQ(shared.releaseAnalysisText(), u"c");
    EXPECT_EQ(*held, u"c") << "a held text is copied out";
}

} // namespace
} // namespace quorvel::documents
