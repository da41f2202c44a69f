/*
 * Adapts the window's widgets to the ports the window model uses. TextViewAdapter forwards to the
 * TextView and opens progress dialogs over the window; StripAdapter forwards to the orientation
 * strip. ViewPainting and LongWorkProgress wrap BackgroundPainter and LongWork behind the model's
 * interfaces, converting std::string to QString. The adapters hold references, so the widgets must
 * outlive them.
 */
#include "window/window_ports.h"

#include "window/background_painter.h"
#include "window/long_work.h"
#include "window/orientation_strip.h"
#include "window/text_view.h"

#include <QTextCursor>
#include <algorithm>

namespace quorvel {

namespace {

class ViewPainting : public BackgroundPainting
{
public:
    explicit ViewPainting(QTextDocument* document) : painter_(document) {}
    void paint(int start, int end, Colour colour) override { painter_.paint(start, end, colour); }

private:
    BackgroundPainter painter_;
};

class LongWorkProgress : public WorkProgress
{
public:
    LongWorkProgress(QWidget* window, const std::string& title)
        : work_(window, QString::fromStdString(title), true)
    {
    }
    void progress(const std::string& stage, double done) override
    {
        work_.progress(QString::fromStdString(stage), done);
    }
    void onWorker(const std::string& stage, double done, const std::function<void()>& work) override
    {
        work_.onWorker(QString::fromStdString(stage), done, work);
    }
    void pastReturn() override { work_.pastReturn(); }
    bool cancelRequested() const override { return work_.cancelRequested(); }
    const std::atomic<bool>* cancelFlag() const override { return work_.cancelFlag(); }

private:
    LongWork work_;
};

} // namespace

VisibleRange TextViewAdapter::measureVisibleRange() const
{
    // The characters nearest the viewport's top left and bottom right
    // corners: the first and the last in view.
    const QRect area = view_.viewport()->rect();
    // The first position comes from the top-left corner and the last from the bottom-right corner.
    return {view_.charFromPos(area.topLeft()), view_.charFromPos(area.bottomRight())};
}

int64_t TextViewAdapter::textLength() const
{
    return view_.textLength();
}

int TextViewAdapter::endPosition() const
{
    return view_.endPosition();
}

std::unique_ptr<BackgroundPainting> TextViewAdapter::startPainting()
{
    return std::make_unique<ViewPainting>(view_.document());
}

void TextViewAdapter::setUpdatesEnabled(bool enabled)
{
    view_.setUpdatesEnabled(enabled);
}

int TextViewAdapter::caretPosition() const
{
    // With a selection, this is its lower end; otherwise it is the caret.
    return view_.textCursor().selectionStart();
}

int TextViewAdapter::putCaretInView(int position)
{
    QTextCursor caret(view_.document());
    // Clamped to 0 through endPosition: -5 gives 0, and a position past the end gives the end.
    caret.setPosition(std::clamp(position, 0, view_.endPosition()));
    view_.setTextCursor(caret);
    view_.ensureCursorVisible();
    // Returns where the view's caret ended up, not the requested position.
    return view_.textCursor().position();
}

void TextViewAdapter::selectAndShow(int start, int end)
{
    QTextCursor cursor(view_.document());
    // The anchor is at start and the caret at end, so end may lie before start. Unlike
    // putCaretInView, these positions are not clamped.
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    view_.setTextCursor(cursor);
    view_.ensureCursorVisible();
}

void TextViewAdapter::focus()
{
    view_.setFocus();
}

std::unique_ptr<WorkProgress> TextViewAdapter::startWork(const std::string& title)
{
    // Each call makes a new progress wrapper over the window, owned by the caller.
    return std::make_unique<LongWorkProgress>(&window_, title);
}

int StripAdapter::height() const
{
    return strip_.height();
}

void StripAdapter::drawRow(int32_t row, Colour colour)
{
    strip_.drawRow(row, colour);
}

void StripAdapter::clear()
{
    strip_.clear();
}

} // namespace quorvel
