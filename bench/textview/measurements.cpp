#include "bench/textview/measurements.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextBlock>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace quorvel::bench::textview {

namespace {

double Ms(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// No wait here should come near this; past it the run is broken.
constexpr double kGiveUpMs = 10 * 60 * 1000;

void GiveUpIfLate(const QElapsedTimer& timer, const char* what)
{
    if (Ms(timer) > kGiveUpMs) {
        std::fprintf(stderr, "text_view_bench: gave up waiting for %s\n", what);
        std::exit(1);
    }
}

void Colour(Method method, QTextDocument& document, std::span<const Token> all,
            std::span<const Token> tokens)
{
    if (method == Method::Cursor)
        ColourWithCursor(document, all, tokens, UndoDuringPass::Disabled);
    else
        ColourWithLayoutFormats(document, all, tokens);
}

// 1. setPlainText, then events processed until the corners at the top are
// those of the fully laid out view, then until the background layout is done.
void MeasureLoad(TextView& view, const QString& text, Corners topCorners, RunTimes& r)
{
    QElapsedTimer timer;
    timer.start();
    view.setPlainText(text);
    r.setText = Ms(timer);
    r.firstTopLeft = ViewportCorners(view).topLeft;
    while (ViewportCorners(view) != topCorners) {
        QApplication::processEvents();
        GiveUpIfLate(timer, "the corner positions after loading");
    }
    r.loadReady = Ms(timer);
    if (!view.widget().inherits("QTextEdit"))
        return;
    while (!BackgroundLayoutFinished(view)) {
        QApplication::processEvents();
        GiveUpIfLate(timer, "the background layout");
    }
    r.layoutFinished = Ms(timer);
}

struct Jump
{
    double ms = 0;
    bool reachedMiddle = false;
};

// 4. The cursor to the middle and ensureCursorVisible(), then events
// processed until the background layout (if any) is done and the corners
// have stopped changing. The jump's time is that of the first look at the
// corners from which on they no longer changed.
Jump MeasureJump(TextView& view, int middle)
{
    QElapsedTimer timer;
    timer.start();
    QTextCursor cursor(&view.document());
    cursor.setPosition(middle);
    view.setTextCursor(cursor);
    view.ensureCursorVisible();

    struct Look
    {
        double ms;
        Corners corners;
    };
    std::vector<Look> looks{{Ms(timer), ViewportCorners(view)}};
    int unchanged = 0;
    while (unchanged < 3) {
        QApplication::processEvents();
        looks.push_back({Ms(timer), ViewportCorners(view)});
        unchanged = BackgroundLayoutFinished(view) &&
                            looks.back().corners == looks[looks.size() - 2].corners
                        ? unchanged + 1
                        : 0;
        GiveUpIfLate(timer, "the corner positions after the jump");
    }
    const Corners final = looks.back().corners;
    size_t firstRight = looks.size() - 1;
    while (firstRight > 0 && looks[firstRight - 1].corners == final)
        --firstRight;
    return {looks[firstRight].ms, final.contains(middle)};
}

// 4. The jump on a fresh view as soon as the text is set and shown.
void MeasureEarlyJump(ViewKind kind, const QString& text, RunTimes& r)
{
    const auto view = MakeShownView(kind);
    view->setPlainText(text);
    QApplication::processEvents();
    r.scrollMaxEarly = view->widget().verticalScrollBar()->maximum();
    const Jump jump = MeasureJump(*view, static_cast<int>(text.size() / 2));
    r.jumpEarly = jump.ms;
    r.jumpEarlyReachedMiddle = jump.reachedMiddle;
    r.scrollMaxFinal = view->widget().verticalScrollBar()->maximum();
}

HalfRangeJump JumpToHalfRange(TextView& view)
{
    QScrollBar* scrollBar = view.widget().verticalScrollBar();
    QElapsedTimer timer;
    timer.start();
    const int scrollMax = scrollBar->maximum();
    scrollBar->setValue(scrollMax / 2);
    QApplication::processEvents();
    return {scrollMax, ViewportCorners(view).topLeft, Ms(timer)};
}

// 5. The whole text as one QString, and as a UTF-16 string with CR LF at
// every paragraph break.
void MeasureReadBack(TextView& view, const QString& loaded, RunTimes& r)
{
    QElapsedTimer timer;
    timer.start();
    const QString text = view.toPlainText();
    r.toPlainText = Ms(timer);

    timer.start();
    std::u16string crlf;
    crlf.reserve(static_cast<size_t>(text.size() + text.count(u'\n')));
    for (const QChar c : text) {
        if (c == u'\n')
            crlf.push_back(u'\r');
        crlf.push_back(c.unicode());
    }
    r.crlf = Ms(timer);
    r.textBackUnchanged = text == loaded;
}

// 3. The tokens between the viewport's corner positions, coloured; with the
// layout formats the blocks those positions are in, whole, since a block's
// formats are set all at once.
void MeasureVisiblePass(TextView& view, Method method, std::span<const Token> all, RunTimes& r)
{
    QTextDocument& document = view.document();
    QElapsedTimer timer;
    timer.start();
    const Corners corners = ViewportCorners(view);
    std::span<const Token> visible;
    if (method == Method::Cursor) {
        visible = TokensBetween(all, corners.topLeft, corners.bottomRight);
    } else {
        const QTextBlock last = document.findBlock(corners.bottomRight);
        visible = TokensBetween(all, document.findBlock(corners.topLeft).position(),
                                last.position() + last.length() - 1);
    }
    Colour(method, document, all, visible);
    r.visiblePass = Ms(timer);
    view.widget().viewport()->repaint();
    r.visiblePassPainted = Ms(timer);
    r.visibleTokens = static_cast<int>(visible.size());
    r.visibleScreen = CheckScreenColours(view, all);
}

// 2. Every token that starts in the first `wholeChars` characters coloured,
// then the viewport repainted, then whatever layout work that left for later
// done at once (QTextEdit lays out again in the background).
void MeasureWholePass(TextView& view, Method method, std::span<const Token> all, int wholeChars,
                      RunTimes& r)
{
    QTextDocument& document = view.document();
    const std::span<const Token> tokens = TokensBetween(all, 0, wholeChars - 1);
    QElapsedTimer timer;
    timer.start();
    Colour(method, document, all, tokens);
    r.wholePass = Ms(timer);
    view.widget().viewport()->repaint();
    r.wholePassPainted = Ms(timer);
    timer.start();
    document.documentLayout()->documentSize();
    r.wholeLayoutRest = Ms(timer);
    r.wholeTokens = static_cast<int>(tokens.size());

    if (method == Method::Cursor) {
        r.wholeDocumentColours = true;
        for (size_t i = 0; i < tokens.size(); i += 97)
            if (DocumentBackground(document, tokens[i]) != TokenColour(IndexOf(all, tokens[i])))
                r.wholeDocumentColours = false;
    }
    QTextCursor top(&document);
    view.setTextCursor(top);
    view.ensureCursorVisible();
    Settle(view);
    r.wholeScreen = CheckScreenColours(view, all);
}

} // namespace

const char* NameOf(Method method)
{
    return method == Method::Cursor ? "cursor" : "layout formats";
}

Corners TopCorners(ViewKind kind, const SampleText& sample)
{
    const auto view = MakeShownView(kind);
    view->setPlainText(sample.text.left(20000));
    Settle(*view);
    return ViewportCorners(*view);
}

std::pair<HalfRangeJump, HalfRangeJump> ProbeHalfRangeJump(ViewKind kind, const QString& text)
{
    const auto view = MakeShownView(kind);
    view->setPlainText(text);
    QApplication::processEvents();
    const HalfRangeJump early = JumpToHalfRange(*view);
    Settle(*view);
    view->widget().verticalScrollBar()->setValue(0);
    Settle(*view);
    return {early, JumpToHalfRange(*view)};
}

RunTimes MeasureRun(ViewKind kind, Method method, const SampleText& sample, Corners topCorners,
                    int wholeChars)
{
    RunTimes r;
    MeasureEarlyJump(kind, sample.text, r);
    const auto view = MakeShownView(kind);
    MeasureLoad(*view, sample.text, topCorners, r);
    Settle(*view);
    const Jump jump = MeasureJump(*view, static_cast<int>(sample.text.size() / 2));
    r.jump = jump.ms;
    r.jumpReachedMiddle = jump.reachedMiddle;
    Settle(*view);
    MeasureReadBack(*view, sample.text, r);
    MeasureVisiblePass(*view, method, sample.tokens, r);
    Settle(*view);
    MeasureWholePass(*view, method, sample.tokens, wholeChars, r);
    return r;
}

} // namespace quorvel::bench::textview
