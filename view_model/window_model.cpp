#include "view_model/window_model.h"

#include <algorithm>
#include <thread>

namespace quorvel {

namespace {

// Tokens coloured between two looks at the progress of a whole-text pass.
constexpr std::ptrdiff_t kColouringSlice = 20000;

// The tokens in view: those that start at or after the first visible position
// and end before the last. Spans are in text order, so they form one run.
std::span<const TokenRecord> tokensIn(std::span<const TokenRecord> tokens, VisibleRange range)
{
    const auto first = static_cast<int64_t>(range.first);
    const auto last = static_cast<int64_t>(range.last);
    const auto endOf = [](const TokenRecord& r) {
        return static_cast<int64_t>(static_cast<uint32_t>(r.position + r.length));
    };
    const auto begin = std::partition_point(tokens.begin(), tokens.end(), [first](const auto& r) {
        return static_cast<int64_t>(r.position) < first;
    });
    const auto end =
        std::partition_point(begin, tokens.end(), [&](const auto& r) { return endOf(r) < last; });
    return {begin, end};
}

} // namespace

WindowModel::WindowModel(TextViewPort& view, StripPort& strip) : view_(view), strip_(strip)
{
    // Every analysis may use every processor; the results do not depend on it.
    analysis_.setThreads(std::max(1u, std::thread::hardware_concurrency()));
}

bool WindowModel::isShortText() const
{
    return view_.textLength() < kWholeColouringLimit;
}

void WindowModel::measureVisibleRange()
{
    visible_ = view_.measureVisibleRange();
}

void WindowModel::paintTokens(std::span<const TokenRecord> tokens, Direction direction,
                              const ValueRange& range)
{
    // One painter per pass: the spans are applied paragraph by paragraph
    // when it goes.
    const std::unique_ptr<BackgroundPainting> painter = view_.startPainting();
    for (const TokenRecord& r : tokens)
        painter->paint(
            static_cast<int>(r.position), static_cast<int>(r.position + r.length),
            ScaleColour(colourScale_, MetricValue(r, direction), range.minimum, range.maximum));
}

void WindowModel::colourVisibleTokens()
{
    if (analysis_.tokens().empty() || wholeTextColoured_)
        return;
    const Direction direction = view_.direction();
    view_.setUpdatesEnabled(false); // no flicker; the scroll position stays
    paintTokens(tokensIn(analysis_.tokens().records(), visible_), direction,
                MetricRange(analysis_.ranges(), direction));
    view_.setUpdatesEnabled(true);
}

bool WindowModel::colourWholeText()
{
    if (analysis_.tokens().empty() || wholeTextColoured_)
        return true;
    const Direction direction = view_.direction();
    const ValueRange range = MetricRange(analysis_.ranges(), direction);
    const std::span<const TokenRecord> tokens = analysis_.tokens().records();
    view_.setUpdatesEnabled(false);
    bool cancelled = false;
    {
        // The whole text goes in slices, so that a long pass can show how far
        // it has come and stop between two slices when the user cancels; what
        // was coloured stays coloured.
        const BusyScope busy(*this);
        const std::unique_ptr<WorkProgress> work = view_.startWork("Color All");
        const auto total = static_cast<std::ptrdiff_t>(tokens.size());
        for (std::ptrdiff_t from = 0; from != total && !work->cancelRequested();) {
            const std::ptrdiff_t to = from + std::min(kColouringSlice, total - from);
            paintTokens(
                tokens.subspan(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)),
                direction, range);
            work->progress("Colouring the whole text",
                           static_cast<double>(to) / static_cast<double>(total));
            from = to;
        }
        cancelled = work->cancelRequested();
    }
    view_.setUpdatesEnabled(true);
    wholeTextColoured_ = !cancelled;
    return !cancelled;
}

void WindowModel::colourAfterChange()
{
    if (isShortText())
        colourWholeText();
    else
        colourVisibleTokens();
}

void WindowModel::paintWholeText(Colour colour)
{
    view_.startPainting()->paint(0, view_.endPosition(), colour);
}

void WindowModel::buildStrip()
{
    if (analysis_.tokens().empty())
        return;
    rows_ = BuildStripRows(analysis_.tokens().records(), view_.direction(), strip_.height(),
                           view_.textLength(), colourScale_);
    for (std::size_t r = 0; r < rows_.size(); ++r)
        strip_.drawRow(static_cast<int32_t>(r), rows_[r].colour);
    firstMarker_ = 0;
    secondMarker_ = 0;
    moveMarkers();
}

void WindowModel::moveMarkers()
{
    if (firstMarker_ < 0)
        firstMarker_ = 0;
    if (secondMarker_ < 0)
        secondMarker_ = firstMarker_;
    const int64_t length = view_.textLength();
    if (analysis_.tokens().empty() || length == 0) // an emptied text keeps the markers
        return;
    // Both old markers go before either new one is drawn, so markers that
    // share a row, or land on an old marker's row, end up black.
    const auto rows = static_cast<int32_t>(rows_.size());
    for (const int32_t old : {firstMarker_, secondMarker_})
        if (old >= 0 && old < rows)
            strip_.drawRow(old, rows_[static_cast<std::size_t>(old)].colour);
    const int height = strip_.height();
    firstMarker_ = MarkerRow(height, visible_.first, length);
    secondMarker_ = MarkerRow(height, visible_.last, length);
    strip_.drawRow(firstMarker_, kBlack);
    strip_.drawRow(secondMarker_, kBlack);
}

void WindowModel::redrawStrip()
{
    RecolourStripRows(rows_, colourScale_);
    for (std::size_t r = 0; r < rows_.size(); ++r)
        strip_.drawRow(static_cast<int32_t>(r), rows_[r].colour);
}

void WindowModel::clearStrip()
{
    rows_.clear();
    firstMarker_ = 0;
    secondMarker_ = 0;
    strip_.clear();
}

void WindowModel::changeDirection()
{
    paintWholeText(kWhite);
    wholeTextColoured_ = false;
    colourAfterChange();
    buildStrip();
}

void WindowModel::setColourScale(ColourScale scale)
{
    if (scale == colourScale_)
        return;
    colourScale_ = scale;
    if (hasTokens())
        changeDirection();
}

bool WindowModel::colourAll()
{
    if (!colourWholeText()) // a cancelled pass leaves the text coloured only in part
        return false;
    wholeTextColoured_ = true;
    return true;
}

void WindowModel::followView()
{
    measureVisibleRange();
    colourVisibleTokens();
    moveMarkers();
}

bool WindowModel::viewSettled()
{
    if (busy_) // a long command is running: catch up after it
        return false;
    // A new window size gives the strip a new height: its rows are spread
    // over it again (buildStrip draws the markers of the measured range).
    measureVisibleRange();
    colourVisibleTokens();
    if (hasTokens() && rows_.size() != static_cast<std::size_t>(std::max(strip_.height(), 0)))
        buildStrip();
    else
        moveMarkers();
    return true;
}

void WindowModel::stripClicked(int y)
{
    if (y < 0 || static_cast<std::size_t>(y) >= rows_.size())
        return;
    jumpTo(rows_[static_cast<std::size_t>(y)].position);
}

void WindowModel::jumpTo(int32_t position)
{
    // The markers follow at once, not only when the view comes to rest.
    view_.putCaretInView(position);
    view_.focus();
    followView();
}

void WindowModel::showMatch(int start, int length)
{
    // The match's start comes into view first, then its end with the
    // selection: a match is in view whole where the view can hold it.
    view_.putCaretInView(start);
    view_.selectAndShow(start, start + length);
    view_.focus();
    followView();
}

} // namespace quorvel
