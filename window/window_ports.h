#pragma once

#include "view_model/view_ports.h"

namespace quorvel {

class MainWindow;

// The window's text view, direction boxes and progress dialogs, as the
// window model sees them.
class TextViewAdapter : public TextViewPort
{
public:
    explicit TextViewAdapter(MainWindow& window) : window_(window) {}

    VisibleRange measureVisibleRange() const override;
    int64_t textLength() const override;
    int endPosition() const override;
    Direction direction() const override;
    std::unique_ptr<BackgroundPainting> startPainting() override;
    void setUpdatesEnabled(bool enabled) override;
    int caretPosition() const override;
    int putCaretInView(int position) override;
    void selectAndShow(int start, int end) override;
    void focus() override;
    std::unique_ptr<WorkProgress> startWork(const std::string& title) override;

private:
    MainWindow& window_;
};

// The window's orientation strip, as the window model sees it.
class StripAdapter : public StripPort
{
public:
    explicit StripAdapter(MainWindow& window) : window_(window) {}

    int height() const override;
    void drawRow(int32_t row, Colour colour) override;
    void clear() override;

private:
    MainWindow& window_;
};

} // namespace quorvel
