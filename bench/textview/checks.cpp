/*
 * Prints one row of view name, question and answer per finding, each check working on views loaded
 * from the same sample. Every check builds its own view through Loaded, and the undo checks load a
 * second one before typing, so no finding depends on edits made by an earlier check. User input is
 * simulated with key events sent to the view's widget.
 */
#include "bench/textview/checks.h"

#include "bench/textview/colouring.h"
#include "bench/textview/sample_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <cstdio>

namespace quorvel::bench::textview {

namespace {

const char* YesNo(bool b)
{
    return b ? "yes" : "no";
}

void Finding(ViewKind kind, const char* question, const char* answer)
{
    // Fixed column widths line up the rows of both view kinds.
    std::printf("  %-14s %-72s %s\n", NameOf(kind), question, answer);
}

void Finding(ViewKind kind, const char* question, bool answer)
{
    Finding(kind, question, YesNo(answer));
}

// Key presses as the user makes them, at the view's text cursor.
void Press(TextView& view, Qt::Key key, const QString& text,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // sendEvent delivers synchronously, so the keystroke has been handled by the time Press
    // returns.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&view.widget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&view.widget(), &release);
}

// Types lowercase letters at the end of the text.
void TypeAtEnd(TextView& view, const QString& letters)
{
    // The cursor is moved to the end on every call, so a second call continues after whatever was
    // typed or pressed in between.
    QTextCursor cursor(&view.document());
    cursor.movePosition(QTextCursor::End);
    view.setTextCursor(cursor);
    // Qt::Key_A to Key_Z equal the uppercase letters' codes, while the event text carries the
    // lowercase letter that gets inserted.
    for (const QChar c : letters)
        Press(view, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c));
}

bool AllColoured(QTextDocument& document, const std::vector<Token>& tokens)
{
    // Index i must be the token's index in the whole list, so tokens has to be that full list.
    for (size_t i = 0; i < tokens.size(); ++i)
        if (DocumentBackground(document, tokens[i]) != TokenColour(i))
            return false;
    return true;
}

bool NoneColoured(QTextDocument& document, const std::vector<Token>& tokens)
{
    for (const Token& token : tokens)
        if (DocumentBackground(document, token).isValid())
            return false;
    return true;
}

bool LayoutFormatsPresent(QTextDocument& document)
{
    // Fails as soon as any block has no additional layout formats, including a block that holds no
    // token.
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        if (b.layout()->formats().isEmpty())
            return false;
    return true;
}

std::unique_ptr<TextView> Loaded(ViewKind kind, const SampleText& sample)
{
    auto view = MakeShownView(kind);
    view->setPlainText(sample.text);
    Settle(*view);
    return view;
}

bool CheckPositions(ViewKind kind, const SampleText& sample)
{
    const auto view = Loaded(kind, sample);
    QTextDocument& document = view->document();
    const QString& text = sample.text;

    // The document has one position more than its text, for the last block's end. For example,
    // "ab\ncd" has 6 positions, and its second block starts at 3, the index of '\n' plus one.
    bool blocksWhereBreaksAre = document.characterCount() == text.size() + 1;
    QTextBlock block = document.begin();
    // Walks the blocks in step with the '\n's and stops at the first block that is missing or
    // starts elsewhere.
    for (qsizetype i = 0; i < text.size() && blocksWhereBreaksAre; ++i)
        if (text[i] == u'\n') {
            block = block.next();
            blocksWhereBreaksAre = block.isValid() && block.position() == i + 1;
        }
    const QString plain = view->toPlainText();
    const QString raw = document.toRawText();
    Finding(kind, "a paragraph break is one position (block positions = '\\n' indices + 1)",
            blocksWhereBreaksAre);
    Finding(kind, "toPlainText() is the loaded text, '\\n' between blocks", plain == text);
    Finding(
        kind, "U+2029 or U+2028 in toPlainText()",
        YesNo(plain.contains(QChar::ParagraphSeparator) || plain.contains(QChar::LineSeparator)));
    // Counted rather than located: one U+2029 per boundary between blocks.
    Finding(kind, "U+2029 between blocks in toRawText() (the stored text)",
            raw.count(QChar::ParagraphSeparator) == document.blockCount() - 1);

    // Shift+Return: a line break inside the paragraph, not a new block.
    const int blocksBefore = document.blockCount();
    TypeAtEnd(*view, "ab");
    Press(*view, Qt::Key_Return, "\r", Qt::ShiftModifier);
    TypeAtEnd(*view, "cd");
    const QString plainAfter = view->toPlainText();
    // The raw text is read as well, since it keeps U+2028 where toPlainText() shows '\n'.
    const bool lineSeparatorStored = document.toRawText().endsWith(u"ab\u2028cd");
    Finding(kind, "Shift+Return stores U+2028 (no new block)",
            lineSeparatorStored && document.blockCount() == blocksBefore);
    Finding(kind, "... and toPlainText() gives it as '\\n'", plainAfter.endsWith(u"ab\ncd"));
    // Only the two position findings decide the result. The U+2029 and Shift+Return findings are
    // printed for information.
    return blocksWhereBreaksAre && plain == text;
}

// Undo disabled during the pass: setUndoRedoEnabled(false), pass, (true).
void CheckUndoDisabled(ViewKind kind, const SampleText& sample)
{
    auto view = Loaded(kind, sample);
    QTextDocument& document = view->document();
    // Passing the token list twice colours the whole text.
    ColourWithCursor(document, sample.tokens, sample.tokens, UndoDuringPass::Disabled);
    Finding(kind, "[undo disabled] pass sets isModified() (was false)", document.isModified());
    Finding(kind, "[undo disabled] pass can be undone (isUndoAvailable)",
            document.isUndoAvailable());

    // A fresh view, so the modification and undo state left by the first pass do not carry over.
    view = Loaded(kind, sample);
    QTextDocument& typed = view->document();
    TypeAtEnd(*view, "xyz");
    const bool typedUndoable = typed.isUndoAvailable() && typed.toPlainText().endsWith("xyz");
    ColourWithCursor(typed, sample.tokens, sample.tokens, UndoDuringPass::Disabled);
    const bool undoAfterPass = typed.isUndoAvailable();
    // Undo comes after the pass, so the findings show what Ctrl+Z removes once the pass lies
    // between it and the typing.
    view->undo();
    Finding(kind, "[undo disabled] typing before the pass was undoable", typedUndoable);
    Finding(kind, "[undo disabled] ... and still is after the pass (Ctrl+Z removes it)",
            undoAfterPass && !typed.toPlainText().endsWith("xyz"));
    Finding(kind, "[undo disabled] colours still there after Ctrl+Z",
            AllColoured(typed, sample.tokens));
}

// Undo left alone: the pass in one edit block.
void CheckUndoKept(ViewKind kind, const SampleText& sample)
{
    auto view = Loaded(kind, sample);
    QTextDocument& document = view->document();
    ColourWithCursor(document, sample.tokens, sample.tokens, UndoDuringPass::Kept);
    Finding(kind, "[undo kept] pass sets isModified() (was false)", document.isModified());

    view = Loaded(kind, sample);
    QTextDocument& typed = view->document();
    TypeAtEnd(*view, "xyz");
    const int stepsBefore = typed.availableUndoSteps();
    ColourWithCursor(typed, sample.tokens, sample.tokens, UndoDuringPass::Kept);
    const int stepsAfter = typed.availableUndoSteps();
    char steps[64];
    // The step counts are printed as they are, not judged, since what makes up one step is the
    // very thing being looked at.
    std::snprintf(steps, sizeof steps, "%d -> %d", stepsBefore, stepsAfter);
    Finding(kind, "[undo kept] availableUndoSteps() before -> after the pass (commands)", steps);
    view->undo();
    Finding(kind, "[undo kept] first Ctrl+Z removes the colours, keeps the typing",
            NoneColoured(typed, sample.tokens) && typed.toPlainText().endsWith("xyz"));
    view->undo();
    Finding(kind, "[undo kept] second Ctrl+Z removes the typing",
            !typed.toPlainText().endsWith("xyz"));
}

// Layout formats: the document is not touched.
void CheckLayoutFormats(ViewKind kind, const SampleText& sample)
{
    auto view = Loaded(kind, sample);
    QTextDocument& document = view->document();
    ColourWithLayoutFormats(document, sample.tokens, sample.tokens);
    // Settles again before the screen is grabbed, because the pass only marks the blocks dirty.
    Settle(*view);
    Finding(kind, "[layout formats] pass sets isModified() (was false)", document.isModified());
    Finding(kind, "[layout formats] pass can be undone (isUndoAvailable)",
            document.isUndoAvailable());
    const ScreenCheck screen = CheckScreenColours(*view, sample.tokens);
    char shown[64];
    std::snprintf(shown, sizeof shown, "%d of %d", screen.matching, screen.looked);
    Finding(kind, "[layout formats] tokens on screen painted in their colour", shown);
    // Narrowing the view rewraps the lines, which shows whether the layout formats survive a new
    // layout.
    view->widget().resize(640, 600);
    Settle(*view);
    const ScreenCheck rewrapped = CheckScreenColours(*view, sample.tokens);
    std::snprintf(shown, sizeof shown, "%d of %d", rewrapped.matching, rewrapped.looked);
    Finding(kind, "[layout formats] ... after narrowing the view to 640 px (lines rewrapped)",
            shown);

    view = Loaded(kind, sample);
    QTextDocument& typed = view->document();
    TypeAtEnd(*view, "xyz");
    ColourWithLayoutFormats(typed, sample.tokens, sample.tokens);
    const bool undoAfterPass = typed.isUndoAvailable();
    view->undo();
    Finding(kind, "[layout formats] typing before the pass undoable after it",
            undoAfterPass && !typed.toPlainText().endsWith("xyz"));
    // Checked on the layouts, because this pass never touches the char formats that
    // DocumentBackground reads.
    Finding(kind, "[layout formats] colours still there after Ctrl+Z", LayoutFormatsPresent(typed));
}

} // namespace

bool RunChecks(ViewKind kind)
{
    // All checks share one 3,000-character sample and its tokens.
    const SampleText sample = MakeSampleText(3000);
    const bool positionsRight = CheckPositions(kind, sample);
    CheckUndoDisabled(kind, sample);
    CheckUndoKept(kind, sample);
    CheckLayoutFormats(kind, sample);
    // The undo findings are only printed and never change the result.
    return positionsRight;
}

} // namespace quorvel::bench::textview
