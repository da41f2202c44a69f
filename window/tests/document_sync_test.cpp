/*
 * Tests that a TextView showing a documents::TextDocument keeps the document's paragraph breaks
 * and positions, whether the view is loaded from plain text through ShownTextOf or from RTF runs
 * through LoadIntoView. Each test passes the document to showDocument along with a callback that
 * loads the view's content. It then compares the view's QTextDocument with the document through
 * SameParagraphs, and compares textString with analysisText. Edits made with keys, paste, undo and
 * setPlainText must reach the document in the form its text keeps, with each break as CR LF.
 * ViewRuns builds the runs for saving from the view's formats and, when it is given the shown
 * document, from that document's characters.
 */
#include "documents/tests/test_text.h"
#include "documents/text_document.h"
#include "rtf/rtf_document.h"
#include "window/document_conversion.h"
#include "window/document_sync.h"
#include "window/tests/view_paragraphs.h"
#include "window/text_view.h"

#include <QTest>
#include <QTextCursor>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace quorvel {
namespace {

using documents::testing::documentOfRuns;

// Loads the plain text inside showDocument's callback rather than by a bare setPlainText, the same
// way the RTF tests pass LoadIntoView.
void showPlainText(TextView& view, const documents::TextDocument& document)
{
    view.showDocument(document, [&] { view.setPlainText(ShownTextOf(document)); });
}

// Every code unit between two letters: the view, given the document's text,
// breaks exactly where the document does and keeps one position per unit.
TEST(DocumentSync, TheViewBreaksItsParagraphsWhereTheDocumentDoes)
{
    // 65536 groups of four units: 'a', one unit of each value from 0 to 0xFFFF, 'b' and a space,
    // so every code unit, breaks and lone surrogates included, sits between two letters; 262144
    // units in all.
    std::u16string text;
    // The counter is char32_t so that unit <= 0xFFFF can become false; a char16_t would wrap from
    // 0xFFFF to 0 and the loop would never end.
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit)
        text += {u'a', static_cast<char16_t>(unit), u'b', u' '};
    const documents::TextDocument document(text);
    TextView view;
    showPlainText(view, document);
    EXPECT_TRUE(SameParagraphs(*view.document(), document));
    // QTextDocument's characterCount includes one final paragraph separator, so one is taken off
    // before the count must match the document's editorLength position for position.
    EXPECT_EQ(view.document()->characterCount() - 1, static_cast<int>(document.editorLength()));
    // The view reports the document's own characters, not the shown text it was loaded with.
    EXPECT_EQ(view.textString(), document.analysisText());
}

// An RTF document reaches the view through its runs, formats and all.
TEST(DocumentSync, AnRtfDocumentShowsWithTheDocumentsParagraphs)
{
    // Each break is split across run boundaries, so the view, loaded run by run, must still break
    // where the document, built from the same runs, does.
    const struct
    {
        const char* name;
        rtf::Document rtf;
    } cases[] = {
        {"CR LF across runs", documentOfRuns({u"a\r", u"\nb"})},
        {"CR CR LF across runs", documentOfRuns({u"a\r", u"\r", u"\nb"})},
        {"lone CR, then CR LF in one run", documentOfRuns({u"a\r\r\nb", u"c"})},
        {"frame marks and paragraph separators", documentOfRuns({u"a\uFDD0", u"\u2029\uFDD1b"})},
        {"LF CR", documentOfRuns({u"a\n", u"\rb\n\r"})},
        {"line separators stay", documentOfRuns({u"a\u2028", u"b\n"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const documents::TextDocument document(c.rtf);
        TextView view;
        // LoadIntoView fills the view from the RTF runs with their formats, in place of plain
        // text.
        view.showDocument(document, [&] { LoadIntoView(&view, c.rtf); });
        EXPECT_TRUE(SameParagraphs(*view.document(), document));
        EXPECT_EQ(view.textString(), document.analysisText());
    }
}

// Edits made in the view reach the document; the characters the view shows
// otherwise stay as they were read until they are edited themselves.
TEST(DocumentSync, EditsOfTheViewReachTheDocument)
{
    // Puts the caret at a view position with no selection. In the view each paragraph break takes
    // a single position.
    const auto at = [](TextView& view, int position) {
        QTextCursor cursor(view.document());
        cursor.setPosition(position);
        view.setTextCursor(cursor);
    };
    // Selects from start to end by moving the cursor with KeepAnchor, so typed text replaces that
    // span.
    const auto select = [](TextView& view, int start, int end) {
        QTextCursor cursor(view.document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        view.setTextCursor(cursor);
    };
    const struct
    {
        const char* name;
        std::function<void(TextView&)> edit;
        std::u16string expected;
    } cases[] = {
        {"typed at the end",
         [&](TextView& view) {
             view.moveCursor(QTextCursor::End);
             QTest::keyClicks(&view, QStringLiteral("xy"));
         },
         u"one\uFDD0two\r\nthree\uFDD1xy"},
        {"typed at the start",
         [&](TextView& view) {
             at(view, 0);
             QTest::keyClicks(&view, QStringLiteral("x"));
         },
         u"xone\uFDD0two\r\nthree\uFDD1"},
        {"Return splits a paragraph",
         [&](TextView& view) {
             // Return at 2 splits "on|e", which gives "on\r\ne".
             at(view, 2);
             QTest::keyClick(&view, Qt::Key_Return);
         },
         u"on\r\ne\uFDD0two\r\nthree\uFDD1"},
        {"Backspace joins two paragraphs",
         [&](TextView& view) {
             // Backspace at 8, the start of "three", removes the break at 7 and joins "two" and
             // "three".
             at(view, 8);
             QTest::keyClick(&view, Qt::Key_Backspace);
         },
         u"one\uFDD0twothree\uFDD1"},
        {"typed over a selection across the break",
         [&](TextView& view) {
             // 6 to 10 covers the "o", the break and "th", so typing "-" leaves "tw-ree".
             select(view, 6, 10);
             QTest::keyClicks(&view, QStringLiteral("-"));
         },
         u"one\uFDD0tw-ree\uFDD1"},
        {"pasted with breaks",
         [&](TextView& view) {
             at(view, 3);
             // The pasted LF, CR LF, CR and U+2029 each come out as one CR LF in the document's
             // text.
             view.insertPlainText(QStringLiteral("p\nq\r\nr\rs\u2029"));
         },
         u"onep\r\nq\r\nr\r\ns\r\n\uFDD0two\r\nthree\uFDD1"},
        {"a frame mark deleted",
         [&](TextView& view) {
             // Delete at 3 removes the mark U+FDD0 itself.
             at(view, 3);
             QTest::keyClick(&view, Qt::Key_Delete);
         },
         u"onetwo\r\nthree\uFDD1"},
        {"typed and undone",
         [&](TextView& view) {
             view.moveCursor(QTextCursor::End);
             QTest::keyClicks(&view, QStringLiteral("xyz"));
             at(view, 1);
             QTest::keyClick(&view, Qt::Key_Return);
             // The two undo steps take back the Return and the typed "xyz", so the text is as it
             // was read.
             view.undo();
             view.undo();
         },
         u"one\uFDD0two\r\nthree\uFDD1"},
        {"undone and redone",
         [&](TextView& view) {
             at(view, 1);
             QTest::keyClick(&view, Qt::Key_Delete);
             view.undo();
             view.redo();
         },
         u"oe\uFDD0two\r\nthree\uFDD1"},
        {"formats changed over the whole text",
         [&](TextView& view) {
             // A format change alone leaves every character as read, marks included.
             view.selectAll();
             QTextCharFormat bold;
             bold.setFontWeight(QFont::Bold);
             view.textCursor().mergeCharFormat(bold);
         },
         u"one\uFDD0two\r\nthree\uFDD1"},
        {"all deleted",
         [&](TextView& view) {
             view.selectAll();
             QTest::keyClick(&view, Qt::Key_Delete);
         },
         u""},
        {"replaced by setPlainText",
         [&](TextView& view) { view.setPlainText(QStringLiteral("a\nb\rc")); }, u"a\r\nb\r\nc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextView view;
        // A fresh view for each case, so no edit or undo history carries over.
        showPlainText(view, documents::TextDocument(u"one\uFDD0two\nthree\uFDD1"));
        c.edit(view);
        EXPECT_EQ(view.textString(), c.expected);
        // After the edit, the document the view holds must still break where the view does.
        EXPECT_TRUE(SameParagraphs(*view.document(), view.shownDocument()));
    }
}

// Save As writes RTF from the view's formats and the document's characters:
// U+FDD0 and U+FDD1 are written as they were read, not as the view shows them.
TEST(DocumentSync, RunsForSavingTakeTheDocumentsCharacters)
{
    const rtf::CharFormat bold = documents::testing::bold();
    const rtf::Document rtf{{{u"one\uFDD0", {}}, {u"two\nthree\uFDD1\n", bold}}};
    TextView view;
    view.showDocument(documents::TextDocument(rtf), [&] { LoadIntoView(&view, rtf); });
    // Merges neighbouring calls that share a format into one run, so the result compares with the
    // two-run input however forEachRun splits its calls.
    const auto runsOf = [](const ViewRuns& runs) {
        rtf::Document document;
        runs.forEachRun([&](std::u16string_view text, const rtf::CharFormat& format) {
            if (document.runs.empty() || document.runs.back().format != format)
                document.runs.push_back({std::u16string(), format});
            document.runs.back().text.append(text);
        });
        return document;
    };
    // Given the shown document, ViewRuns takes the characters from it, so the marks come back as
    // they were read.
    EXPECT_EQ(runsOf(ViewRuns(*view.document(), {}, &view.shownDocument())), rtf);
    const rtf::Document shownOnly{{{u"one\uFFFD", {}}, {u"two\nthree\uFFFD\n", bold}}};
    // Without a document, ViewRuns reads the view's own characters, where each mark shows as
    // U+FFFD.
    EXPECT_EQ(runsOf(ViewRuns(*view.document())), shownOnly) << "the view alone";
}

TEST(DocumentSync, ShownTextSharesTheDocumentsTextWhenNothingShowsOtherwise)
{
    const documents::TextDocument plain(u"one\ntwo");
    const QString plainText = ShownTextOf(plain);
    // The pointers are equal only when ShownTextOf returns a QString over the document's own
    // storage rather than over a separate buffer.
    EXPECT_EQ(static_cast<const void*>(plainText.constData()),
              static_cast<const void*>(plain.analysisText().data()));
    // The document's LF already reads as CR LF in analysisText, so the shared text shows it that
    // way too.
    EXPECT_EQ(plainText, QStringLiteral("one\r\ntwo"));

    const documents::TextDocument marked(u"a\uFDD0b\uFDD1\nc");
    // Each mark shows as U+FFFD here, so this shown text differs from analysisText and cannot
    // share its storage.
    EXPECT_EQ(ShownTextOf(marked), QStringLiteral("a\uFFFDb\uFFFD\r\nc"));
    EXPECT_EQ(marked.analysisText(), u"a\uFDD0b\uFDD1\r\nc") << "the document keeps its own";
}

} // namespace
} // namespace quorvel
