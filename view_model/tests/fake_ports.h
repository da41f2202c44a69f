#pragma once

#include "view_model/view_ports.h"
#include "view_model/visible_range.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// A text of `tokens` short words separated by spaces, whose vocabulary grows
// unevenly: some stretches bring new words, others repeat old ones.
std::u16string GeneratedText(int tokens);

// The text view without widgets: a text of a given length, a visible range the
// test sets, and a record of what the model did to it.
class FakeTextView : public TextViewPort
{
public:
    // What a position shows before anything paints it.
    static constexpr Colour kUnpainted = 0xFF000000;

    // A view of `text` (no paragraph breaks), showing [0, span].
    void setText(std::u16string_view text, int32_t span);

    // The view's state, set by tests.
    int64_t length = 0;
    int textEnd = 0;
    Direction shownDirection = Direction::Forwards;
    VisibleRange shown;
    // When set, Color All's progress dialog reports Cancel from the first
    // progress report on.
    bool cancelColouring = false;
    // When set, Cancel is pressed as the stage of this name starts, or, with
    // cancelAtStageEnd, as it ends.
    std::string cancelInStage;
    bool cancelAtStageEnd = false;
    // Runs at each progress report of a long piece of work, and as each of
    // its stages starts on the worker.
    std::function<void()> duringWork;

    // What the model did.
    std::vector<Colour> colourAt; // per position, kUnpainted until painted
    int paintingPasses = 0;
    mutable int measurements = 0;
    int focusCalls = 0;
    std::vector<int> caretRequests; // the positions passed to putCaretInView
    int caret = 0;
    int selectionEnd = 0;
    bool updatesEnabled = true;
    bool paintedWithUpdatesOn = false;
    std::vector<std::string> workTitles;
    std::vector<double> progressReports;
    // The steps of the long pieces of work by name: each stage run on the
    // worker, each progress report, and "(past return)".
    std::vector<std::string> workSteps;

    // Forgets what was painted and counted; the text, range and caret stay.
    void forgetRecords();
    // Whether anything was painted since the last forgetRecords().
    bool anyPainted() const;

    VisibleRange measureVisibleRange() const override;
    int64_t textLength() const override { return length; }
    int endPosition() const override { return textEnd; }
    Direction direction() const override { return shownDirection; }
    std::unique_ptr<BackgroundPainting> startPainting() override;
    void setUpdatesEnabled(bool enabled) override { updatesEnabled = enabled; }
    int caretPosition() const override { return caret; }
    int putCaretInView(int position) override;
    void selectAndShow(int start, int end) override;
    void focus() override { ++focusCalls; }
    std::unique_ptr<WorkProgress> startWork(const std::string& title) override;

private:
    // Scrolls as little as it takes to bring `position` into view.
    void bringIntoView(int position);
};

// The orientation strip without widgets: one colour per row.
class FakeStrip : public StripPort
{
public:
    // What a row shows before anything draws it, and after clear().
    static constexpr Colour kPanel = 0xFE000000;

    explicit FakeStrip(int rows = 0) { setHeight(rows); }
    // A new height; rows already drawn keep their colour, new ones show the panel.
    void setHeight(int rows);

    std::vector<Colour> rowColour;
    int draws = 0;
    int clears = 0;

    int height() const override { return static_cast<int>(rowColour.size()); }
    void drawRow(int32_t row, Colour colour) override;
    void clear() override;
};

} // namespace quorvel
