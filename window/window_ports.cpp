#include "window/window_ports.h"

#include "window/background_painter.h"
#include "window/long_work.h"
#include "window/main_window.h"
#include "window/orientation_strip.h"
#include "window/text_view.h"

#include <QCheckBox>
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
    // The text area, nudged as the view's own rectangle is: one pixel in from
    // the left, two above the top, one up from the bottom.
    const TextView* view = window_.textView;
    const QRect area = view->viewport()->rect();
    const int left = area.left() + 1;
    const int top = area.top() - 2;
    const int right = area.right();
    const int bottom = area.bottom() - 1;
    return {view->charFromPos(QPoint(left, top)), view->charFromPos(QPoint(right, bottom))};
}

int64_t TextViewAdapter::textLength() const
{
    return window_.textView->textLength();
}

int TextViewAdapter::endPosition() const
{
    return window_.textView->endPosition();
}

Direction TextViewAdapter::direction() const
{
    return DirectionOf(window_.forwardsBox->isChecked(), window_.backwardsBox->isChecked());
}

std::unique_ptr<BackgroundPainting> TextViewAdapter::startPainting()
{
    return std::make_unique<ViewPainting>(window_.textView->document());
}

void TextViewAdapter::setUpdatesEnabled(bool enabled)
{
    window_.textView->setUpdatesEnabled(enabled);
}

int TextViewAdapter::caretPosition() const
{
    return window_.textView->textCursor().selectionStart();
}

int TextViewAdapter::putCaretInView(int position)
{
    TextView* view = window_.textView;
    QTextCursor caret(view->document());
    caret.setPosition(std::clamp(position, 0, view->endPosition()));
    view->setTextCursor(caret);
    view->ensureCursorVisible();
    return view->textCursor().position();
}

void TextViewAdapter::selectAndShow(int start, int end)
{
    TextView* view = window_.textView;
    QTextCursor cursor(view->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    view->ensureCursorVisible();
}

void TextViewAdapter::focus()
{
    window_.textView->setFocus();
}

std::unique_ptr<WorkProgress> TextViewAdapter::startWork(const std::string& title)
{
    return std::make_unique<LongWorkProgress>(&window_, title);
}

int StripAdapter::height() const
{
    return window_.strip->height();
}

void StripAdapter::drawRow(int32_t row, Colour colour)
{
    window_.strip->drawRow(row, colour);
}

void StripAdapter::clear()
{
    window_.strip->clear();
}

} // namespace quorvel
