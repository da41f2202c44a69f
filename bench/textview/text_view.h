#pragma once

#include <QAbstractScrollArea>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <QTextEdit>
#include <memory>

namespace quorvel::bench::textview {

enum class ViewKind
{
    PlainTextEdit,
    TextEdit
};

const char* NameOf(ViewKind kind);

// The calls the program makes on its text view, the same for QPlainTextEdit
// and QTextEdit, which share no base class that has them.
class TextView
{
public:
    virtual ~TextView() = default;
    virtual QAbstractScrollArea& widget() = 0;
    virtual QTextDocument& document() = 0;
    virtual void setPlainText(const QString& text) = 0;
    virtual QString toPlainText() const = 0;
    virtual QTextCursor cursorForPosition(QPoint viewportPoint) const = 0;
    virtual QRect cursorRect(const QTextCursor& cursor) const = 0;
    virtual void setTextCursor(const QTextCursor& cursor) = 0;
    virtual void ensureCursorVisible() = 0;
    virtual void undo() = 0;
};

// A view of the given kind with word wrap at the widget's width, shown at
// 800 x 600 pixels, its events processed.
std::unique_ptr<TextView> MakeShownView(ViewKind kind);

// The document positions at the viewport's top-left and bottom-right pixels.
struct Corners
{
    int topLeft = -1;
    int bottomRight = -1;
    bool operator==(const Corners&) const = default;
    bool contains(int position) const { return topLeft <= position && position <= bottomRight; }
};

Corners ViewportCorners(TextView& view);

// False while QTextEdit's document layout still lays the text out in the
// background; QPlainTextEdit lays out only the blocks it shows and never does.
// Reliable only on a freshly loaded text, when no block has been laid out yet.
bool BackgroundLayoutFinished(TextView& view);

// Processes events until the background layout has finished and the view has
// repainted.
void Settle(TextView& view);

} // namespace quorvel::bench::textview
