#include "window/document_conversion.h"

#include "documents/paragraph_rule.h"
#include "window/background_painter.h"
#include "window/document_sync.h"
#include "window/text_wrapping.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <string_view>

namespace quorvel {

namespace {

rtf::Rgb rgbOf(const QColor& colour)
{
    return colour.rgb() & 0xFFFFFFu;
}

Colour tColorOf(rtf::Rgb rgb)
{
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

rtf::CharFormat charFormatOf(const QTextCharFormat& format)
{
    rtf::CharFormat f;
    f.bold = format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::Bold;
    f.italic = format.fontItalic();
    f.underline = format.fontUnderline();
    if (format.hasProperty(QTextFormat::FontPointSize))
        f.fontHalfPoints = static_cast<int>(std::lround(format.fontPointSize() * 2));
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
    if (withBackground && f.background)
        format.setBackground(QColor::fromRgb(*f.background));
    return format;
}

// Paragraphs between two reports of how far a pass has come.
constexpr int kParagraphsBetweenReports = 2048;

// Hands out one fragment of a paragraph, cut where the painted backgrounds
// begin and end. Its characters are taken from `paragraph`, the document's
// text of the paragraph, when one is given.
template <typename Hand>
void handFragment(const QTextFragment& fragment, int paragraphPosition,
                  const std::vector<PaintedSpan>& painted, std::u16string_view paragraph,
                  Hand& hand)
{
    const QString text = fragment.text();
    const int begin = fragment.position() - paragraphPosition;
    const std::u16string_view chars =
        paragraph.empty() ? std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                static_cast<std::size_t>(text.size()))
                          : paragraph.substr(static_cast<std::size_t>(begin),
                                             static_cast<std::size_t>(text.size()));
    const rtf::CharFormat own = charFormatOf(fragment.charFormat());
    const int end = begin + static_cast<int>(text.size());
    int at = begin;
    // The spans are sorted: from the first that ends inside the fragment to
    // the last that starts inside it.
    const auto first = std::partition_point(
        painted.begin(), painted.end(), [begin](const PaintedSpan& s) { return s.end() <= begin; });
    rtf::CharFormat over = own;
    for (auto span = first; span != painted.end() && span->start < end; ++span) {
        const int from = std::max(span->start, at);
        const int to = std::min(span->end(), end);
        if (from >= to)
            continue;
        hand(chars.substr(at - begin, from - at), own);
        over.background = rgbOf(toQColor(span->colour));
        hand(chars.substr(from - begin, to - from), over);
        at = to;
    }
    hand(chars.substr(at - begin), own);
}

// Appends a unit of a document's text to the view's text, so that the view
// breaks its paragraphs where the document does (see ParagraphRule) and
// shows each character as ShownCharacter has it.
void appendShown(char16_t c, documents::ParagraphRule::Unit unit, QString& text)
{
    if (unit == documents::ParagraphRule::Unit::Text) {
        text.append(QChar(ShownCharacter(c)));
    } else if (unit == documents::ParagraphRule::Unit::Break) {
        text.append(QChar(c));
    } else {
        // CR LF, also across two runs, is one position of the view: its
        // break stays with the text before it, as LF; after a lone CR, which
        // would take that LF as its own, as U+2029.
        const bool afterLoneCr = text.size() >= 2 && text[text.size() - 2] == u'\r';
        text.back() = afterLoneCr ? QChar::ParagraphSeparator : QChar(u'\n');
    }
}

} // namespace

void ViewRuns::forEachRun(const Visit& visit) const
{
    rtf::CharFormat last; // the format of the last text handed out
    const auto hand = [&](std::u16string_view text, const rtf::CharFormat& format) {
        if (text.empty())
            return;
        visit(text, format);
        last = format;
    };
    const double total = view_.characterCount();
    // The document's paragraphs, when it has the view's: they hold the
    // characters the view shows otherwise.
    std::vector<std::u16string_view> paragraphs;
    if (characters_ &&
        characters_->paragraphCount() == static_cast<std::size_t>(view_.blockCount()))
        paragraphs = characters_->paragraphs();
    int position = 0;
    int sinceReport = 0;
    std::size_t index = 0;
    for (QTextBlock block = view_.begin(); block.isValid(); block = block.next(), ++index) {
        if (position > 0)
            hand(u"\n", rtf::CharFormat(last)); // the break goes with the text before it
        const std::vector<PaintedSpan>& painted = PaintedSpansOf(block);
        const std::u16string_view paragraph = paragraphs.empty() ? u"" : paragraphs[index];
        for (auto it = block.begin(); !it.atEnd(); ++it)
            handFragment(it.fragment(), position, painted, paragraph, hand);
        position += block.length();
        if (progress_ && ++sinceReport == kParagraphsBetweenReports) {
            progress_(position / total);
            sinceReport = 0;
        }
    }
}

rtf::Document DocumentOfView(const QTextDocument& view)
{
    rtf::Document document;
    ViewRuns(view).forEachRun([&document](std::u16string_view text, const rtf::CharFormat& format) {
        // Text in the format of the run before it goes on that run.
        if (document.runs.empty() || document.runs.back().format != format)
            document.runs.push_back({std::u16string(), format});
        document.runs.back().text.append(text);
    });
    return document;
}

ViewText ViewTextOf(const rtf::Document& document)
{
    ViewText view;
    documents::ParagraphRule rule;
    std::size_t length = 0;
    for (const rtf::Run& run : document.runs)
        length += run.text.size();
    view.text.reserve(static_cast<qsizetype>(length));
    view.runStarts.reserve(document.runs.size() + 1);
    for (const rtf::Run& run : document.runs) {
        view.runStarts.push_back(static_cast<int>(view.text.size()));
        for (const char16_t c : run.text)
            appendShown(c, rule.take(c), view.text);
    }
    view.runStarts.push_back(static_cast<int>(view.text.size()));
    view.wrapMode = WrapModeFor(view.text);
    return view;
}

void LoadIntoView(QPlainTextEdit* view, const rtf::Document& document)
{
    LoadIntoView(view, document, ViewTextOf(document));
}

void LoadIntoView(QPlainTextEdit* view, const rtf::Document& document, const ViewText& viewText)
{
    view->setWordWrapMode(viewText.wrapMode);
    view->setPlainText(viewText.text);

    QTextDocument* doc = view->document();
    const rtf::CharFormat plain;
    QTextCursor cursor(doc);
    BackgroundPainter painter(doc);
    // Formats other than the background change far less often than the
    // background does: each stretch of one such format is set at once.
    rtf::CharFormat stretchFormat;
    int stretchStart = 0;
    const auto setStretch = [&](int end) {
        if (stretchFormat == plain || end <= stretchStart)
            return;
        cursor.setPosition(stretchStart);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(qtFormatOf(stretchFormat, false));
    };
    for (std::size_t r = 0; r < document.runs.size(); ++r) {
        const rtf::Run& run = document.runs[r];
        const int position = viewText.runStarts[r];
        rtf::CharFormat own = run.format;
        own.background.reset();
        if (own != stretchFormat) {
            setStretch(position);
            stretchFormat = own;
            stretchStart = position;
        }
        if (run.format.background)
            painter.paint(position, viewText.runStarts[r + 1], tColorOf(*run.format.background));
    }
    setStretch(viewText.runStarts.back());
    painter.finish();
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
    return printable;
}

} // namespace quorvel
