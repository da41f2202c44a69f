/*
 * Gives each token a background colour chosen by its index, and applies those colours either as
 * merged char formats through a QTextCursor or as per-block layout format ranges. Every span of
 * tokens must lie inside the whole list, since IndexOf derives the colour index from a token's
 * address. Colours are read back from the document's char formats or from a grab of the viewport.
 */
#include "bench/textview/colouring.h"

#include <QImage>
#include <QList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <map>

namespace quorvel::bench::textview {

namespace {

// Eight greens from strong to pale, then eight reds from pale to strong; no
// white, so that an uncoloured token never passes for a coloured one.
std::array<QColor, 16> MakePalette()
{
    std::array<QColor, 16> palette;
    for (int i = 0; i < 8; ++i) {
        // pale goes 60, 84, ... 228. So palette[0] is (60, 200, 60), palette[15] is (230, 60, 60),
        // and palette[7] and [8] are the palest.
        const int pale = 60 + 24 * i; // 60 .. 228
        palette[i] = QColor(pale, 200 + 3 * i, pale);
        palette[15 - i] = QColor(230 + 3 * i, pale, pale);
    }
    return palette;
}

const std::array<QColor, 16> kPalette = MakePalette();

// The most frequent colour among the pixels of row y from x = left to right.
QRgb CommonColour(const QImage& image, int left, int right, int y)
{
    // Counting every pixel lets the background outvote the glyph pixels. On a tie, max_element
    // keeps the lowest QRgb.
    std::map<QRgb, int> counts;
    for (int x = left; x <= right; ++x)
        ++counts[image.pixel(x, y)];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

} // namespace

QColor TokenColour(size_t tokenIndex)
{
    // 7 and 16 share no factor, so 16 consecutive indices use all 16 colours. Indices 0, 1, 2, 3
    // give shades 0, 7, 14, 5.
    return kPalette[(tokenIndex * 7) % kPalette.size()];
}

std::span<const Token> TokensBetween(std::span<const Token> tokens, int first, int last)
{
    // Both searches need the tokens sorted by position. The first skips tokens that end at or
    // before first; the second stops at the first token that starts after last.
    const auto begin = std::partition_point(tokens.begin(), tokens.end(),
                                            [first](const Token& t) { return t.end() <= first; });
    const auto end = std::partition_point(begin, tokens.end(),
                                          [last](const Token& t) { return t.start <= last; });
    return {begin, end};
}

size_t IndexOf(std::span<const Token> all, const Token& token)
{
    // A pointer difference, so token must be an element of the memory that all spans.
    return static_cast<size_t>(&token - all.data());
}

void ColourWithCursor(QTextDocument& document, std::span<const Token> all,
                      std::span<const Token> tokens, UndoDuringPass undo)
{
    if (undo == UndoDuringPass::Disabled)
        document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    QTextCharFormat format;
    for (const Token& token : tokens) {
        format.setBackground(TokenColour(IndexOf(all, token)));
        cursor.setPosition(token.start);
        cursor.setPosition(token.end(), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
    if (undo == UndoDuringPass::Disabled)
        document.setUndoRedoEnabled(true);
}

void ColourWithLayoutFormats(QTextDocument& document, std::span<const Token> all,
                             std::span<const Token> tokens)
{
    if (tokens.empty())
        return;
    QTextBlock block = document.findBlock(tokens.front().start);
    const int dirtyFrom = block.position();
    QList<QTextLayout::FormatRange> ranges;
    for (const Token& token : tokens) {
        // Each block passed over gets the ranges gathered for it, which is an empty list for a
        // block without tokens, so that block's earlier formats are cleared. Tokens must be in
        // order. For example, a block at 100 of length 20 is left when a token starts at 120.
        while (token.start >= block.position() + block.length()) {
            block.layout()->setFormats(ranges);
            ranges.clear();
            block = block.next();
        }
        QTextLayout::FormatRange range;
        range.start = token.start - block.position();
        range.length = token.length;
        range.format.setBackground(TokenColour(IndexOf(all, token)));
        ranges.append(range);
    }
    block.layout()->setFormats(ranges);
    // The document itself is unchanged, so the blocks from the first to the last one touched are
    // marked dirty to be laid out and painted again.
    document.markContentsDirty(dirtyFrom, block.position() + block.length() - dirtyFrom);
}

QColor DocumentBackground(QTextDocument& document, const Token& token)
{
    QTextCursor cursor(&document);
    // A cursor's char format is that of the character just before it.
    cursor.setPosition(token.start + 1); // the format of the token's first character
    const QBrush background = cursor.charFormat().background();
    return background.style() == Qt::NoBrush ? QColor() : background.color();
}

ScreenCheck CheckScreenColours(TextView& view, std::span<const Token> all)
{
    QWidget* viewport = view.widget().viewport();
    const QImage image = viewport->grab().toImage();
    const Corners corners = ViewportCorners(view);
    ScreenCheck check;
    QTextCursor cursor(&view.document());
    for (const Token& token : TokensBetween(all, corners.topLeft, corners.bottomRight)) {
        cursor.setPosition(token.start);
        const QRect startRect = view.cursorRect(cursor);
        cursor.setPosition(token.end());
        const QRect endRect = view.cursorRect(cursor);
        // Only a token on one line, wholly inside the viewport. Glyphs leave
        // the line's top pixel rows to the background.
        const int left = startRect.left() + 1;
        const int right = endRect.left() - 1;
        const int y = startRect.top() + 1;
        // Tokens that span lines, are cut off by the viewport or have no width are skipped and do
        // not count towards looked.
        if (startRect.top() != endRect.top() || startRect.top() < 0 ||
            startRect.bottom() >= image.height() || left < 0 || right >= image.width() ||
            right < left)
            continue;
        ++check.looked;
        if (CommonColour(image, left, right, y) == TokenColour(IndexOf(all, token)).rgb())
            ++check.matching;
    }
    return check;
}

} // namespace quorvel::bench::textview
