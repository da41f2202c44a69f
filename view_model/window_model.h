#pragma once

#include "analysis/analysis.h"
#include "view_model/command_outcome.h"
#include "view_model/strip_rows.h"
#include "view_model/view_ports.h"
#include "view_model/visible_range.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// What the main window shows and what each of its events does, without the
// widgets: the analysis and the commands that run it, the visible range,
// whether the whole text is coloured, the orientation strip's rows and
// markers, and the lag edit's rules. The window turns Qt events into calls
// here; the model measures, paints, draws and shows the progress of long work
// through the two ports.
class WindowModel
{
public:
    WindowModel(TextViewPort& view, StripPort& strip);

    // Texts shorter than this are coloured whole by Process, a lag change
    // and a direction change.
    static constexpr int64_t kWholeColouringLimit = 100000;
    // Save As tells the user to be patient above this many characters.
    static constexpr int64_t kPatienceLimit = 2000000;

    // The analysis on display; only the commands below change it.
    const Analysis& analysis() const { return analysis_; }
    bool hasTokens() const { return !analysis_.tokens().empty(); }

    // Set while a long command runs with its progress dialog: the events that
    // still arrive then leave the analysis and the colouring alone.
    bool busy() const { return busy_; }
    class BusyScope
    {
    public:
        explicit BusyScope(WindowModel& model) : flag_(model.busy_), was_(flag_) { flag_ = true; }
        ~BusyScope() { flag_ = was_; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        bool& flag_;
        bool was_;
    };

    // The state the window shows.
    const VisibleRange& visibleRange() const { return visible_; }
    bool wholeTextColoured() const { return wholeTextColoured_; }
    const std::vector<StripRow>& stripRows() const { return rows_; }
    // The marker rows as last drawn.
    int32_t firstMarker() const { return firstMarker_; }
    int32_t secondMarker() const { return secondMarker_; }
    bool lagEdited() const { return lagEdited_; }

    // Operations.
    void measureVisibleRange();
    // Colours the tokens in view; never moves the caret or the selection.
    void colourVisibleTokens();
    // Colours every token, in slices, with progress and Cancel; false when
    // the user cancelled (what was coloured stays).
    bool colourWholeText();
    // Paints the background of the whole text in one colour.
    void paintWholeText(Colour colour);
    // Builds the strip's rows from the analysis, draws them and the markers.
    void buildStrip();
    // Draws the markers of the visible range, after putting back the rows
    // under the old ones.
    void moveMarkers();
    // Recolours the stored rows against their own range and draws them.
    void redrawStrip();
    // Empties the strip: no rows, nothing drawn, markers at the top.
    void clearStrip();
    // Drops the analysis and the strip, which no longer describe the text.
    void forgetAnalysis();

    // The format of the analysis on display; none before the first Process
    // and once the analysis is forgotten.
    std::optional<InputFormat> analysedFormat() const { return analysedFormat_; }
    // Whether the analysis on display has its lag metric, and so colours.
    bool hasMetric() const { return hasMetric_; }

    // The commands on the analysis. Each runs its stages on a worker through
    // the view's progress port, with Cancel, the model busy meanwhile. An
    // exception (memory running out) ends the command and leaves the last
    // analysis and all that shows it.
    //
    // Process: analyses `text` (UTF-16, CR LF at each paragraph break, left
    // unchanged until the call returns) in `format`, with the lag typed as
    // `lagText`. The new analysis replaces the last one only once complete;
    // then the text is coloured and the strip built. Cancelled: the last
    // analysis stays whole. Refused (the lag is no integer, or the text cannot
    // take it): the new tokens and the model's values replace the last
    // analysis without a metric, `message` says why, and the colours and the
    // strip stay. Done: `message` is the notice that the format found no word
    // or that another format reads the text, or empty.
    CommandOutcome process(std::u16string_view text, InputFormat format,
                           std::u16string_view lagText);
    // Another input format was chosen: a processed text is processed again in
    // it, as process() does. NotRun before the first Process and for the
    // format of the analysis on display.
    CommandOutcome chooseFormat(std::u16string_view text, InputFormat format,
                                std::u16string_view lagText);
    // The lag typed as `lagText`: Refused with the lag edit's message when it
    // cannot be applied; otherwise the lag metric is computed again, and the
    // colours and the strip follow. Cancelled leaves the last metric, colours
    // and strip. NotRun while another command runs.
    CommandOutcome applyLag(std::u16string_view lagText);
    // The direction boxes changed: the text is recoloured by the new
    // direction and the strip rebuilt.
    void changeDirection();
    // The scale the text and the strip are coloured on; a change recolours
    // them as a direction change does.
    ColourScale colourScale() const { return colourScale_; }
    void setColourScale(ColourScale scale);
    // Color All; Save As colours the whole text first through it too.
    // False when the user cancelled.
    bool colourAll();

    // The lag edit. Why a typed lag cannot be applied, in the words shown to
    // the user; nothing when it can, its value then in `lag`.
    std::optional<std::string> lagRefusal(std::u16string_view text, int32_t& lag) const;
    // A key in the lag edit; true when the typed lag is to be applied now.
    bool lagKeyPressed(bool enter);
    // The user left the lag edit; true when the typed lag is to be applied.
    bool lagEditLeft();

    // The one colouring rule: the view has come to rest after any change
    // (a scroll by any means, a new window size, an edit, Find, a jump).
    // Everything in view is coloured, the strip is built again when its
    // height changed, and the markers match the view. False when busy, and
    // the window is to try again later.
    bool viewSettled();
    // A click on the strip at pixel row y.
    void stripClicked(int y);
    // A jump to editor position `position`, as a strip click makes: the
    // caret goes there and into view, what came into view is coloured and the
    // markers move.
    void jumpTo(int32_t position);
    // Find found [start, start + length): it is selected and shown, coloured
    // as the view now stands.
    void showMatch(int start, int length);

private:
    // Process's end: the new analysis, made in `format`, replaces the last
    // one. Without `withMetric` (the text could not take the lag) it has the
    // model's values but no metric.
    void replaceAnalysis(Analysis analysis, InputFormat format, bool withMetric);
    // The text is coloured and the strip built for a new analysis.
    void showProcessed();
    // The lag metric was computed again: colours and strip follow.
    void showNewLag();
    void paintTokens(std::span<const TokenRecord> tokens, Direction direction,
                     const ValueRange& range);
    bool isShortText() const;
    // Measures the view, colours what is in it and moves the markers.
    void followView();
    // Colours the tokens in view, or the whole text when it is short.
    void colourAfterChange();

    TextViewPort& view_;
    StripPort& strip_;
    Analysis analysis_;
    ColourScale colourScale_ = ColourScale::GreenRed;
    std::optional<InputFormat> analysedFormat_;
    bool hasMetric_ = false;
    bool busy_ = false;

    VisibleRange visible_;
    bool wholeTextColoured_ = false;
    bool lagEdited_ = false;
    std::vector<StripRow> rows_; // row 0 at the top
    int32_t firstMarker_ = 0;
    int32_t secondMarker_ = 0;
};

} // namespace quorvel
