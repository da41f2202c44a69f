/*
 * Converts between the editor's document, whose painted backgrounds live in block layouts, and an
 * rtf::Document made of runs of text that each have one character format. DocumentOfView walks
 * blocks and fragments and splits each fragment where painted ranges begin and end, so that their
 * colour becomes the background of a run. LoadIntoView goes the other way: it sets the plain text
 * first, then applies the other formats through a cursor and the backgrounds through a
 * BackgroundPainter. PrintableDocument builds a separate document and keeps the backgrounds in its
 * character formats.
 */
#include "document_conversion.h"

#include "background_painter.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <string_view>

namespace quorvel {

namespace {

rtf::Rgb rgbOf(const QColor& colour)
{
    // QColor::rgb is 0xAARRGGBB; the mask drops alpha and leaves 0xRRGGBB.
    return colour.rgb() & 0xFFFFFFu;
}

TColor tColorOf(rtf::Rgb rgb)
{
    // Swaps the red and blue bytes into TColor's order, with red in the low byte: 0x112233 becomes
    // 0x332211.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

rtf::CharFormat charFormatOf(const QTextCharFormat& format)
{
    rtf::CharFormat f;
    // Bold only when a weight is set and reaches QFont::Bold; a format without a weight reads as
    // not bold.
    f.bold = format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::Bold;
    f.italic = format.fontItalic();
    f.underline = format.fontUnderline();
    if (format.hasProperty(QTextFormat::FontPointSize))
        f.fontHalfPoints = static_cast<int>(std::lround(format.fontPointSize() * 2));
    // Colours are taken only when the format sets them, so a fragment without its own colour
    // leaves the run's colour empty.
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        f.colour = rgbOf(format.foreground().color());
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        f.background = rgbOf(format.background().color());
    return f;
}

QTextCharFormat qtFormatOf(const rtf::CharFormat& f, bool withBackground)
{
    QTextCharFormat format;
    if (f.bold)
        format.setFontWeight(QFont::Bold);
    if (f.italic)
        format.setFontItalic(true);
    if (f.underline)
        format.setFontUnderline(true);
    if (f.fontHalfPoints > 0)
        format.setFontPointSize(f.fontHalfPoints / 2.0);
    if (f.colour)
        format.setForeground(QColor::fromRgb(*f.colour));
    // The view passes false because it takes its backgrounds from layout formats; only the
    // document built for printing keeps them in the character format.
    if (withBackground && f.background)
        format.setBackground(QColor::fromRgb(*f.background));
    return format;
}

// Appends text to the document, to its last run when the format is the same.
void append(rtf::Document& document, std::u16string_view text, const rtf::CharFormat& format)
{
    // Empty text adds nothing, so a zero-length piece never starts an empty run.
    if (text.empty())
        return;
    if (document.runs.empty() || document.runs.back().format != format)
        document.runs.push_back({std::u16string(), format});
    document.runs.back().text.append(text);
}

// One fragment of a block, cut where the painted backgrounds begin and end.
void appendFragment(rtf::Document& document, const QTextFragment& fragment, int blockPosition,
                    const QList<QTextLayout::FormatRange>& painted)
{
    const QString text = fragment.text();
    const std::u16string_view chars(reinterpret_cast<const char16_t*>(text.utf16()),
                                    static_cast<std::size_t>(text.size()));
    const rtf::CharFormat own = charFormatOf(fragment.charFormat());
    const int begin = fragment.position() - blockPosition;
    const int end = begin + static_cast<int>(text.size());
    int at = begin;
    // painted is sorted by start, so at only moves forward. Example: a fragment at block offsets
    // [4,12) under a painted [6,9) gives its own format for [4,6), the background for [6,9) and
    // its own format again for [9,12).
    for (const QTextLayout::FormatRange& range : painted) {
        const int from = std::max(range.start, at);
        const int to = std::min(range.start + range.length, end);
        // Ranges that miss what is left of the fragment, or that carry no background, change
        // nothing.
        if (from >= to || !range.format.hasProperty(QTextFormat::BackgroundBrush))
            continue;
        append(document, chars.substr(at - begin, from - at), own);
        rtf::CharFormat over = own;
        over.background = rgbOf(range.format.background().color());
        append(document, chars.substr(from - begin, to - from), over);
        at = to;
    }
    append(document, chars.substr(at - begin), own);
}

} // namespace

rtf::Document DocumentOfView(const QTextDocument& view)
{
    rtf::Document document;
    for (QTextBlock block = view.begin(); block.isValid(); block = block.next()) {
        if (block != view.begin()) {
            // The break goes with the text before it.
            if (document.runs.empty())
                document.runs.push_back({});
            // If the first block is empty, no run exists yet, and an empty run in the default
            // format takes the break.
            document.runs.back().text += u'\n';
        }
        // Painted backgrounds are held in the layout, not in the fragments' formats; a block
        // without a layout contributes none.
        const QList<QTextLayout::FormatRange> painted =
            block.layout() ? block.layout()->formats() : QList<QTextLayout::FormatRange>();
        for (auto it = block.begin(); !it.atEnd(); ++it)
            appendFragment(document, it.fragment(), block.position(), painted);
    }
    return document;
}

void LoadIntoView(QPlainTextEdit* view, const rtf::Document& document)
{
    QString text;
    for (const rtf::Run& run : document.runs)
        text.append(QStringView(run.text.data(), static_cast<qsizetype>(run.text.size())));
    // Each character of a run maps to one document position, with '\n' becoming a paragraph break,
    // so run offsets serve directly as positions below.
    view->setPlainText(text);

    QTextDocument* doc = view->document();
    const rtf::CharFormat plain;
    QTextCursor cursor(doc);
    BackgroundPainter painter(doc);
    // Formats other than the background change far less often than the
    // background does: each stretch of one such format is set at once.
    rtf::CharFormat stretchFormat;
    int stretchStart = 0;
    const auto setStretch = [&](int end) {
        // The first stretch is in the default format, so text before the first formatted run is
        // left untouched; empty stretches are skipped.
        if (stretchFormat == plain || end <= stretchStart)
            return;
        cursor.setPosition(stretchStart);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        // Backgrounds are left out here because they are painted into the layouts instead.
        cursor.mergeCharFormat(qtFormatOf(stretchFormat, false));
    };
    int position = 0;
    for (const rtf::Run& run : document.runs) {
        rtf::CharFormat own = run.format;
        // With the background removed, runs that differ only in background join one stretch, so a
        // merge happens only where some other format changes.
        own.background.reset();
        if (own != stretchFormat) {
            setStretch(position);
            stretchFormat = own;
            stretchStart = position;
        }
        const int end = position + static_cast<int>(run.text.size());
        if (run.format.background)
            painter.paint(position, end, tColorOf(*run.format.background));
        position = end;
    }
    setStretch(position);
    // Applied here, before the undo history is cleared; the destructor's later finish finds
    // nothing pending.
    painter.finish();
    // mergeCharFormat added undo steps. Dropping them and clearing the modified flag makes the
    // loaded text start out unedited.
    doc->clearUndoRedoStacks();
    doc->setModified(false);
}

std::unique_ptr<QTextDocument> PrintableDocument(const rtf::Document& document, const QFont& font)
{
    auto printable = std::make_unique<QTextDocument>();
    printable->setDefaultFont(font);
    QTextCursor cursor(printable.get());
    cursor.beginEditBlock();
    for (const rtf::Run& run : document.runs)
        cursor.insertText(
            QString::fromUtf16(run.text.data(), static_cast<qsizetype>(run.text.size())),
            qtFormatOf(run.format, true));
    cursor.endEditBlock();
    // The caller owns the returned document, which is separate from the view's.
    return printable;
}

} // namespace quorvel
