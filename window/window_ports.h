#pragma once

#include "view_model/view_ports.h"

#include <functional>

class QWidget;

namespace quorvel {

class OrientationStrip;
class TextView;

// The window's text view, its direction choice and its progress dialogs, as
// the window model sees them.
class TextViewAdapter : public TextViewPort
{
public:
    // `direction` tells the direction the boxes select; the progress dialogs
    // stand over `window`.
    TextViewAdapter(QWidget& window, TextView& view, std::function<Direction()> direction)
        : window_(window), view_(view), direction_(std::move(direction))
    {
    }

    VisibleRange measureVisibleRange() const override;
    int64_t textLength() const override;
    int endPosition() const override;
    Direction direction() const override { return direction_(); }
    std::unique_ptr<BackgroundPainting> startPainting() override;
    void setUpdatesEnabled(bool enabled) override;
    int caretPosition() const override;
    int putCaretInView(int position) override;
    void selectAndShow(int start, int end) override;
    void focus() override;
    std::unique_ptr<WorkProgress> startWork(const std::string& title) override;

private:
    QWidget& window_;
    TextView& view_;
    std::function<Direction()> direction_;
};

// The window's orientation strip, as the window model sees it.
class StripAdapter : public StripPort
{
public:
    explicit StripAdapter(OrientationStrip& strip) : strip_(strip) {}

    int height() const override;
    void drawRow(int32_t row, Colour colour) override;
    void clear() override;

private:
    OrientationStrip& strip_;
};

} // namespace quorvel
