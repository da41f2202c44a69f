#pragma once

#include "analysis/direction.h"
#include "analysis/metric_colour.h"
#include "view_model/visible_range.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quorvel {

// Paints token backgrounds in one pass; what was painted shows once the
// painter is destroyed.
class BackgroundPainting
{
public:
    virtual ~BackgroundPainting() = default;
    // Paints [start, end) in `colour`, over whatever colour was there.
    virtual void paint(int start, int end, Colour colour) = 0;
};

// Work that may take long: it can show how far it has come and be cancelled.
// Cancel takes effect when the running stage ends, or sooner in a stage that
// watches cancelFlag(); the work asks cancelRequested() between its stages.
class WorkProgress
{
public:
    virtual ~WorkProgress() = default;
    // How far the work has come, 0 to 1, in the stage named `stage`.
    virtual void progress(const std::string& stage, double done) = 0;
    // Runs `work`, the stage named `stage`, away from the thread that paints,
    // and waits for it while the window stays painted; `done` (0 to 1) is how
    // far the whole work is when the stage starts. `work` must touch nothing
    // the painting thread uses meanwhile. Rethrows what `work` throws.
    virtual void onWorker(const std::string& stage, double done,
                          const std::function<void()>& work) = 0;
    // From here on the work can no longer stop cleanly: Cancel goes.
    virtual void pastReturn() = 0;
    virtual bool cancelRequested() const = 0;
    // The flag Cancel sets, for a stage that watches it while it runs; it
    // lives as long as this object.
    virtual const std::atomic<bool>* cancelFlag() const = 0;
};

// The text view, as the window model sees it.
class TextViewPort
{
public:
    virtual ~TextViewPort() = default;

    // The positions of the first and the last character in view, as measured
    // now.
    virtual VisibleRange measureVisibleRange() const = 0;
    // The text's length with CR LF at each paragraph break.
    virtual int64_t textLength() const = 0;
    // The editor position just past the end of the text.
    virtual int endPosition() const = 0;
    // Which metric the direction boxes select.
    virtual Direction direction() const = 0;

    virtual std::unique_ptr<BackgroundPainting> startPainting() = 0;
    // Stops or resumes repainting the view, for a pass that paints much.
    virtual void setUpdatesEnabled(bool enabled) = 0;

    // Where the caret, or the start of the selection, is.
    virtual int caretPosition() const = 0;
    // Puts the caret at `position` with an empty selection and brings it into
    // view; the caret position read back.
    virtual int putCaretInView(int position) = 0;
    // Selects [start, end) and brings the selection into view.
    virtual void selectAndShow(int start, int end) = 0;
    // Gives the text the keyboard focus.
    virtual void focus() = 0;

    // A long piece of work named `title` starts; its progress dialog, if the
    // work lasts, offers Cancel.
    virtual std::unique_ptr<WorkProgress> startWork(const std::string& title) = 0;
};

// The orientation strip, as the window model sees it.
class StripPort
{
public:
    virtual ~StripPort() = default;
    // Rows the strip has room for.
    virtual int height() const = 0;
    virtual void drawRow(int32_t row, Colour colour) = 0;
    // Paints the whole strip in the panel's colour.
    virtual void clear() = 0;
};

} // namespace quorvel
