#include "window/document_sync.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <string_view>

namespace quorvel {

namespace {

std::u16string_view unitsOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

bool showsOtherwise(char16_t c)
{
    return ShownCharacter(c) != c;
}

// Whether a unit of the document's text shows as a unit of the view's.
bool showsAs(char16_t document, char16_t view)
{
    return ShownCharacter(document) == view;
}

// How many units at the start, or at the end, of a stretch of the document's
// text show as the view's text there.
std::size_t sameStart(std::u16string_view document, std::u16string_view view)
{
    const auto ends =
        std::mismatch(document.begin(), document.end(), view.begin(), view.end(), showsAs);
    return static_cast<std::size_t>(ends.first - document.begin());
}

std::size_t sameEnd(std::u16string_view document, std::u16string_view view)
{
    const auto ends =
        std::mismatch(document.rbegin(), document.rend(), view.rbegin(), view.rend(), showsAs);
    return static_cast<std::size_t>(ends.first - document.rbegin());
}

} // namespace

QString ShownTextOf(const documents::TextDocument& document)
{
    const std::u16string& text = document.analysisText();
    const auto size = static_cast<qsizetype>(text.size());
    // The view takes CR LF as one paragraph break.
    if (std::none_of(text.begin(), text.end(), showsOtherwise))
        return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()), size);
    QString shown(size, Qt::Uninitialized);
    std::transform(text.begin(), text.end(), reinterpret_cast<char16_t*>(shown.data()),
                   ShownCharacter);
    return shown;
}

DocumentSync::DocumentSync(QTextDocument* view, QObject* parent)
    : QObject(parent), view_(view),
      document_(std::u16string(unitsOf(view->toRawText()))) // its breaks are U+2029
{
    connect(view_, &QTextDocument::contentsChange, this, &DocumentSync::follow);
}

void DocumentSync::show(documents::TextDocument document, const std::function<void()>& fillView)
{
    filling_ = true;
    try {
        fillView();
    } catch (...) {
        filling_ = false;
        throw;
    }
    filling_ = false;
    document_ = std::move(document);
}

QString DocumentSync::viewText(int position, int length) const
{
    QTextCursor cursor(view_);
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

DocumentSync::Change DocumentSync::measure(int position, int added) const
{
    // Qt may count the end of the last paragraph in both numbers; the
    // lengths before and after the change tell how much was removed. Numbers
    // that do not fit are taken as a change of the whole text.
    const auto oldLength = static_cast<int64_t>(document_.editorLength());
    const int64_t newLength = view_->characterCount() - 1;
    Change change{position, 0, std::min<int64_t>(added, newLength - position)};
    change.removed = change.added + oldLength - newLength;
    if (change.position < 0 || change.added < 0 || change.removed < 0 ||
        change.position + change.removed > oldLength)
        change = {0, oldLength, newLength};
    return change;
}

void DocumentSync::follow(int position, int /*removed*/, int added)
{
    if (filling_)
        return;
    const Change change = measure(position, added);
    const QString inserted =
        viewText(static_cast<int>(change.position), static_cast<int>(change.added));
    const std::u16string replaced = document_.editorText(static_cast<std::size_t>(change.position),
                                                         static_cast<std::size_t>(change.removed));
    // Only what differs is replaced, so a change of formats, or Qt's wider
    // report of a change, leaves the characters the view shows otherwise.
    std::u16string_view before = replaced;
    std::u16string_view after = unitsOf(inserted);
    const std::size_t start = sameStart(before, after);
    before.remove_prefix(start);
    after.remove_prefix(start);
    const std::size_t end = sameEnd(before, after);
    before.remove_suffix(end);
    after.remove_suffix(end);
    if (before.empty() && after.empty())
        return;
    document_.replace(static_cast<std::size_t>(change.position) + start, before.size(), after);
}

} // namespace quorvel
