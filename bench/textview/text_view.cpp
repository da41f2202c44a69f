/*
 * Adapts QPlainTextEdit and QTextEdit to the TextView interface through one template that forwards
 * each call to the edit it owns. It also adds helpers that create a shown view, read the document
 * positions under the viewport's corners, and wait for layout. Callers make views with
 * MakeShownView and then use ViewportCorners and Settle to inspect a view once its event
 * processing has caught up.
 */
#include "bench/textview/text_view.h"

#include <QApplication>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace quorvel::bench::textview {

namespace {

template <class Edit> class EditView final : public TextView
{
public:
    EditView()
    {
        // Wrapping at the widget's width, and anywhere a word is wider than a line, makes the line
        // count depend on the width that MakeShownView sets.
        edit_.setLineWrapMode(Edit::WidgetWidth);
        edit_.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }
    QAbstractScrollArea& widget() override { return edit_; }
    QTextDocument& document() override { return *edit_.document(); }
    void setPlainText(const QString& text) override { edit_.setPlainText(text); }
    QString toPlainText() const override { return edit_.toPlainText(); }
    QTextCursor cursorForPosition(QPoint viewportPoint) const override
    {
        return edit_.cursorForPosition(viewportPoint);
    }
    QRect cursorRect(const QTextCursor& cursor) const override { return edit_.cursorRect(cursor); }
    void setTextCursor(const QTextCursor& cursor) override { edit_.setTextCursor(cursor); }
    void ensureCursorVisible() override { edit_.ensureCursorVisible(); }
    void undo() override { edit_.undo(); }

private:
    // A member, so the edit lives exactly as long as the view; widget() hands out a reference to
    // it.
    Edit edit_;
};

} // namespace

const char* NameOf(ViewKind kind)
{
    return kind == ViewKind::PlainTextEdit ? "QPlainTextEdit" : "QTextEdit";
}

std::unique_ptr<TextView> MakeShownView(ViewKind kind)
{
    std::unique_ptr<TextView> view;
    if (kind == ViewKind::PlainTextEdit)
        view = std::make_unique<EditView<QPlainTextEdit>>();
    else
        view = std::make_unique<EditView<QTextEdit>>();
    // A fixed size lets corner positions from two views of one kind be compared, as TopCorners'
    // result is compared in MeasureLoad.
    view->widget().resize(800, 600);
    view->widget().show();
    QApplication::processEvents();
    return view;
}

Corners ViewportCorners(TextView& view)
{
    const QWidget* viewport = view.widget().viewport();
    // The last pixel inside the viewport: a 780 by 580 viewport gives (779, 579).
    const QPoint bottomRight(viewport->width() - 1, viewport->height() - 1);
    return {view.cursorForPosition(QPoint(0, 0)).position(),
            view.cursorForPosition(bottomRight).position()};
}

bool BackgroundLayoutFinished(TextView& view)
{
    QTextDocument& document = view.document();
    // QPlainTextEdit lays out blocks only as they are shown, so there is no background layout to
    // wait for.
    if (qobject_cast<QPlainTextDocumentLayout*>(document.documentLayout()))
        return true;
    // The last block has lines only once the background layout has reached the end of the
    // document.
    return document.lastBlock().layout()->lineCount() > 0;
}

void Settle(TextView& view)
{
    while (!BackgroundLayoutFinished(view))
        QApplication::processEvents();
    // Extra rounds let events posted by the final layout step, such as repaints, be handled.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace quorvel::bench::textview
