/*
 * Implements the widget-free test doubles: a text view that records what the model paints, where
 * it puts the caret and how long work runs, and a strip that holds one colour per row. A painting
 * pass buffers its spans and writes them into colourAt only when it is destroyed, so colours
 * appear once the pass ends. A piece of work runs each stage inline, logs stages and progress into
 * the view, and raises Cancel as the view's fields direct. Both helpers hold a reference to the
 * view, which must outlive them.
 */
#include "view_model/tests/fake_ports.h"

#include <algorithm>
#include <tuple>

namespace quorvel {

namespace {

// Collects the spans of one pass and applies them when it ends, as the real
// painter does.
class FakePainting : public BackgroundPainting
{
public:
    explicit FakePainting(FakeTextView& view) : view_(view) {}
    ~FakePainting() override
    {
        // Later overlapping spans win. Parts before 0 or past colourAt are cut off, and a span
        // that ends at or before its start writes nothing.
        for (const auto& [start, end, colour] : spans_)
            for (int p = std::max(start, 0); p < end && p < static_cast<int>(view_.colourAt.size());
                 ++p)
                view_.colourAt[static_cast<std::size_t>(p)] = colour;
    }

    void paint(int start, int end, Colour colour) override
    {
        // Only ever set here; forgetRecords clears it, so tests can check that a pass ran with
        // updates turned off.
        if (view_.updatesEnabled)
            view_.paintedWithUpdatesOn = true;
        spans_.emplace_back(start, end, colour);
    }

private:
    FakeTextView& view_;
    std::vector<std::tuple<int, int, Colour>> spans_;
};

// Runs each stage inline, as if on a worker, and presses Cancel where the
// view says.
class FakeWork : public WorkProgress
{
public:
    explicit FakeWork(FakeTextView& view) : view_(view) {}

    void progress(const std::string& stage, double done) override
    {
        view_.progressReports.push_back(done);
        view_.workSteps.push_back(stage);
        reported_ = true;
        if (view_.duringWork)
            view_.duringWork();
    }
    void onWorker(const std::string& stage, double, const std::function<void()>& work) override
    {
        view_.workSteps.push_back(stage);
        const bool cancelHere = stage == view_.cancelInStage;
        // Cancel raised before the stage's work runs lets that work see it. With cancelAtStageEnd
        // the stage finishes first, and only later checks see the cancel.
        if (cancelHere && !view_.cancelAtStageEnd)
            cancel_ = true;
        if (view_.duringWork)
            view_.duringWork();
        work(); // what the stage throws goes on, as from the real worker
        if (cancelHere && view_.cancelAtStageEnd)
            cancel_ = true;
    }
    void pastReturn() override { view_.workSteps.push_back("(past return)"); }
    bool cancelRequested() const override
    {
        return cancel_ || (view_.cancelColouring && reported_);
    }
    // Exposes only the stage cancel, so code that polls this flag never sees cancelColouring.
    const std::atomic<bool>* cancelFlag() const override { return &cancel_; }

private:
    FakeTextView& view_;
    bool reported_ = false;
    std::atomic<bool> cancel_{false};
};

} // namespace

// For example, tokens 0 to 49 are n0 to n49, tokens 50 to 99 cycle through r0 to r4, and tokens
// from 100 on are n100 and up; there is no trailing space.
std::u16string GeneratedText(int tokens)
{
    // Stretches of 50 tokens alternate: new words, then five old ones again.
    std::u16string text;
    for (int i = 0; i < tokens; ++i) {
        if (i > 0)
            text += u' ';
        const bool fresh = (i / 50) % 2 == 0;
        const std::string number = std::to_string(fresh ? i : i % 5);
        text += fresh ? u'n' : u'r';
        text.append(number.begin(), number.end());
    }
    return text;
}

// A span wider than the text is cut to it: an 11-character text with span 20 shows {0, 11}.
void FakeTextView::setText(std::u16string_view text, int32_t span)
{
    length = static_cast<int64_t>(text.size());
    textEnd = static_cast<int>(text.size());
    shown = {0, std::min(span, textEnd)};
    caret = 0;
    selectionEnd = 0;
    colourAt.assign(text.size(), kUnpainted);
}

void FakeTextView::forgetRecords()
{
    std::fill(colourAt.begin(), colourAt.end(), kUnpainted);
    paintingPasses = 0;
    measurements = 0;
    focusCalls = 0;
    caretRequests.clear();
    paintedWithUpdatesOn = false;
    workTitles.clear();
    progressReports.clear();
    workSteps.clear();
}

bool FakeTextView::anyPainted() const
{
    return std::any_of(colourAt.begin(), colourAt.end(), [](Colour c) { return c != kUnpainted; });
}

VisibleRange FakeTextView::measureVisibleRange() const
{
    ++measurements;
    return shown;
}

std::unique_ptr<BackgroundPainting> FakeTextView::startPainting()
{
    ++paintingPasses;
    return std::make_unique<FakePainting>(*this);
}

void FakeTextView::bringIntoView(int position)
{
    const int32_t span = shown.span();
    // Keeps the width that shown.span() reports: with a span of 20, position 74 past the end of
    // {0, 20} moves the view to {54, 74}. Positions already shown move nothing.
    if (position < shown.first)
        shown = {position, std::min(position + span, textEnd)};
    else if (position > shown.last)
        shown = {std::max(position - span, 0), position};
}

int FakeTextView::putCaretInView(int position)
{
    // Logs the position before clamping: asking for 100 on a 74-character text logs 100 but puts
    // the caret at 74.
    caretRequests.push_back(position);
    caret = std::clamp(position, 0, textEnd);
    selectionEnd = caret;
    bringIntoView(caret);
    return caret;
}

void FakeTextView::selectAndShow(int start, int end)
{
    caret = start;
    selectionEnd = end;
    bringIntoView(end); // the caret is at the selection's end, and comes into view
}

std::unique_ptr<WorkProgress> FakeTextView::startWork(const std::string& title)
{
    workTitles.push_back(title);
    return std::make_unique<FakeWork>(*this);
}

void FakeStrip::setHeight(int rows)
{
    rowColour.resize(static_cast<std::size_t>(rows), kPanel);
}

void FakeStrip::drawRow(int32_t row, Colour colour)
{
    // Counted even for a row the strip then ignores.
    ++draws;
    // The real strip ignores rows outside it.
    if (row >= 0 && row < height())
        rowColour[static_cast<std::size_t>(row)] = colour;
}

void FakeStrip::clear()
{
    ++clears;
    std::fill(rowColour.begin(), rowColour.end(), kPanel);
}

} // namespace quorvel
