// The painter against a plain model of what it must do: one colour per
// character, set span by span, never on a paragraph break.
#include "window/background_painter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <vector>

namespace quorvel {
namespace {

using Colours = std::vector<std::optional<Colour>>;

struct Paint
{
    int start;
    int end;
    Colour colour;
};
using Pass = std::vector<Paint>;

// The colour of every position as the painted spans give it.
Colours paintedColours(const QTextDocument& document)
{
    Colours colours(static_cast<std::size_t>(document.characterCount()));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const std::vector<PaintedSpan>& spans = PaintedSpansOf(block);
        for (std::size_t i = 1; i < spans.size(); ++i)
            EXPECT_LE(spans[i - 1].end(), spans[i].start) << "spans overlap or are out of order";
        for (const PaintedSpan& span : spans) {
            EXPECT_GT(span.length, 0);
            EXPECT_LT(span.end(), block.length()) << "a span reaches the paragraph break";
            for (int p = span.start; p < span.end(); ++p)
                colours[static_cast<std::size_t>(block.position() + p)] = span.colour;
        }
    }
    return colours;
}

// What the passes must leave: each paint colours its span, clamped to the
// text, but not the paragraph breaks in it; later paints win.
Colours expectedColours(const QTextDocument& document, const std::vector<Pass>& passes)
{
    const QString text = document.toRawText();
    Colours colours(static_cast<std::size_t>(document.characterCount()));
    const int last = document.characterCount() - 1;
    for (const Pass& pass : passes)
        for (const Paint& paint : pass)
            for (int p = std::clamp(paint.start, 0, last); p < std::clamp(paint.end, 0, last); ++p)
                if (text[p] != QChar::ParagraphSeparator)
                    colours[static_cast<std::size_t>(p)] = paint.colour;
    return colours;
}

void paintPasses(QTextDocument& document, const std::vector<Pass>& passes)
{
    for (const Pass& pass : passes) {
        BackgroundPainter painter(&document);
        for (const Paint& paint : pass)
            painter.paint(paint.start, paint.end, paint.colour);
    }
}

TEST(BackgroundPainterTest, PaintsSpansAsTheyLieInParagraphs)
{
    // Positions: "ab cd" 0..4, break 5, "" break 6, "efg hij" 7..13, break 14,
    // "k" 15, end 16.
    const QString text = QStringLiteral("ab cd\n\nefg hij\nk");
    struct Case
    {
        const char* name;
        std::vector<Pass> passes;
    };
    const std::vector<Case> cases = {
        {"one word", {{{3, 5, 1}}}},
        {"words in text order", {{{0, 2, 1}, {3, 5, 2}, {7, 10, 3}, {11, 14, 4}, {15, 16, 5}}}},
        {"words out of order", {{{11, 14, 4}, {0, 2, 1}, {15, 16, 5}, {3, 5, 2}}}},
        {"across two breaks and an empty paragraph", {{{3, 9, 7}}}},
        {"past the end and before the start", {{{14, 40, 8}, {-5, 1, 9}}}},
        {"empty and reversed spans", {{{4, 4, 1}, {9, 8, 2}}}},
        {"the whole text, then words over it",
         {{{0, 16, 0xFFFFFF}}, {{0, 2, 1}, {11, 14, 4}}, {{12, 13, 6}}}},
        {"a later pass cuts an earlier span in three", {{{7, 14, 3}}, {{9, 11, 5}}}},
        {"passes painted in slices that meet",
         {{{0, 2, 1}, {3, 5, 2}}, {{7, 10, 3}}, {{15, 16, 5}}}},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        document.setPlainText(text);
        paintPasses(document, c.passes);
        EXPECT_EQ(paintedColours(document), expectedColours(document, c.passes)) << c.name;
    }
}

TEST(BackgroundPainterTest, RandomPassesOverManyParagraphsMatchThePlainModel)
{
    std::mt19937 random(20261217);
    QString text;
    for (int paragraph = 0; paragraph < 300; ++paragraph) {
        text += QString(static_cast<qsizetype>(random() % 12), QLatin1Char('x'));
        text += QLatin1Char('\n');
    }
    QTextDocument document;
    document.setPlainText(text);
    const int length = document.characterCount();
    std::vector<Pass> passes;
    for (int p = 0; p < 12; ++p) {
        // Each pass paints spans that do not overlap, some across breaks,
        // some past the end; every other pass paints them out of order.
        Pass pass;
        for (int at = static_cast<int>(random() % 5); at < length + 10;) {
            const int span = 1 + static_cast<int>(random() % 20);
            pass.push_back({at, at + span, static_cast<Colour>(random() % 7)});
            at += span + static_cast<int>(random() % 15);
        }
        if (p % 2)
            std::shuffle(pass.begin(), pass.end(), random);
        passes.push_back(pass);
    }
    paintPasses(document, passes);
    EXPECT_EQ(paintedColours(document), expectedColours(document, passes));
}

} // namespace
} // namespace quorvel
