// The commands that run the analysis: Process, a format change and a lag
// change, each on a worker with its progress and Cancel, and what the text
// and the strip show once it has run.
#include "analysis/format_fit.h"
#include "analysis/lag_size_error.h"
#include "analysis/parse_integer.h"
#include "analysis/segmentation.h"
#include "analysis/utf8_encoding.h"
#include "view_model/input_formats.h"
#include "view_model/window_model.h"

namespace quorvel {

namespace {

std::string captionOf(InputFormat format)
{
    return ToUtf8(kInputFormatItems.at(static_cast<std::size_t>(InputFormatIndex(format))).caption);
}

// What Process says of a text in which the chosen format finds no token.
std::string noWordsNotice(InputFormat format)
{
    std::string notice =
        "No words were found in this text with the input format \"" + captionOf(format) + "\".";
    const InputFormat everyScript = kInputFormatItems.back().format;
    if (format != everyScript)
        notice += " For Chinese, Japanese, Thai, Hindi and other scripts choose \"" +
                  captionOf(everyScript) + "\".";
    return notice;
}

// What Process says when the chosen format misses most of the text's words.
std::string formatFitNotice(InputFormat format, const FormatFit& fit)
{
    return std::to_string(static_cast<int>(fit.missedShare * 100)) +
           "% of the letters of this text are in words that the input format \"" +
           captionOf(format) + "\" leaves out or cuts apart. Choose \"" +
           captionOf(*fit.suggestion) + "\" for this text.";
}

// What Process says once it has run to its end, if anything. A text that is
// empty or blank is not worth a notice.
std::string noticeAfterProcess(bool foundTokens, std::u16string_view text, InputFormat format,
                               const FormatFit& fit)
{
    if (!foundTokens && HasNonBlankCharacters(text))
        return noWordsNotice(format);
    if (fit.suggestion)
        return formatFitNotice(format, fit);
    return {};
}

// Gives `analysis` the lag metric of the lag typed as `lagText`. Returns the
// refusal of a lag that is no integer or that the text cannot take; the
// ranges are then reset and no metric is written.
std::optional<std::string> computeTypedLag(Analysis& analysis, std::u16string_view lagText)
{
    try {
        analysis.computeLagMetric(ParseInteger(lagText));
    } catch (const NotAnIntegerError& e) {
        return e.what();
    } catch (const LagSizeError& e) {
        return e.what();
    }
    return std::nullopt;
}

// Lets an analysis watch a cancel flag for as long as this object lives.
class CancelWatch
{
public:
    CancelWatch(Analysis& analysis, const std::atomic<bool>* flag) : analysis_(analysis)
    {
        analysis_.setCancelFlag(flag);
    }
    ~CancelWatch() { analysis_.setCancelFlag(nullptr); }
    CancelWatch(const CancelWatch&) = delete;
    CancelWatch& operator=(const CancelWatch&) = delete;

private:
    Analysis& analysis_;
};

} // namespace

CommandOutcome WindowModel::process(std::u16string_view text, InputFormat format,
                                    std::u16string_view lagText)
{
    if (busy_) // one command at a time: the running one owns the analysis
        return {CommandEnd::NotRun, {}};
    // The new analysis is built apart, on a worker thread, and replaces the
    // last one only when it is complete: a cancelled Process leaves the last
    // analysis whole, and the window stays painted meanwhile. The busy flag
    // outlives the progress dialog.
    const BusyScope busy(*this);
    const std::unique_ptr<WorkProgress> work = view_.startWork("Process");
    Analysis next;
    next.setThreads(analysis_.threads());
    std::optional<std::string> lagRefusal;
    FormatFit fit;
    try {
        const CancelWatch watch(next, work->cancelFlag()); // each stage stops soon after Cancel
        work->onWorker("Segmenting the text", 0.0, [&] {
            next.segment(text, format);
            fit = MeasureFormatFit(text, format);
        });
        work->onWorker("Counting the types", 0.2, [&] { next.countTypes(); });
        // A lag that is no integer, or that the text cannot take, is refused
        // after the model: the model's values still replace the last
        // analysis, and the rest of Process does not run.
        work->onWorker("Computing the model and the lag metric", 0.35, [&] {
            next.computeModel();
            lagRefusal = computeTypedLag(next, lagText);
        });
    } catch (const Cancelled&) {
        return {CommandEnd::Cancelled, {}};
    }
    if (work->cancelRequested())
        return {CommandEnd::Cancelled, {}};
    work->pastReturn();
    replaceAnalysis(std::move(next), format, !lagRefusal);
    if (lagRefusal)
        return {CommandEnd::Refused, std::move(*lagRefusal)};
    work->progress("Colouring", 0.9);
    showProcessed();
    return {CommandEnd::Done, noticeAfterProcess(hasTokens(), text, format, fit)};
}

CommandOutcome WindowModel::chooseFormat(std::u16string_view text, InputFormat format,
                                         std::u16string_view lagText)
{
    if (!analysedFormat_ || *analysedFormat_ == format)
        return {CommandEnd::NotRun, {}};
    return process(text, format, lagText);
}

void WindowModel::replaceAnalysis(Analysis analysis, InputFormat format, bool withMetric)
{
    analysis_ = std::move(analysis);
    analysedFormat_ = format;
    hasMetric_ = withMetric;
}

void WindowModel::showProcessed()
{
    measureVisibleRange();
    wholeTextColoured_ = false;
    colourAfterChange();
    if (hasTokens())
        buildStrip();
    else
        clearStrip(); // an empty text has no profile; the last text's would mislead
}

void WindowModel::forgetAnalysis()
{
    const unsigned threads = analysis_.threads();
    analysis_ = Analysis();
    analysis_.setThreads(threads);
    analysedFormat_.reset();
    hasMetric_ = false;
    clearStrip();
}

CommandOutcome WindowModel::applyLag(std::u16string_view lagText)
{
    if (busy_) // one command at a time: the running one owns the analysis
        return {CommandEnd::NotRun, {}};
    int32_t lag = 0;
    if (std::optional<std::string> refusal = lagRefusal(lagText, lag))
        return {CommandEnd::Refused, std::move(*refusal)};
    {
        // A cancelled lag change leaves the last metric, colours and strip.
        const BusyScope busy(*this);
        const std::unique_ptr<WorkProgress> work = view_.startWork("Lag size");
        const CancelWatch watch(analysis_, work->cancelFlag());
        try {
            work->onWorker("Computing the lag metric", 0.0, [&] { analysis_.recomputeLag(lag); });
        } catch (const Cancelled&) {
            return {CommandEnd::Cancelled, {}};
        }
    }
    showNewLag();
    return {CommandEnd::Done, {}};
}

void WindowModel::showNewLag()
{
    hasMetric_ = true;
    measureVisibleRange();
    wholeTextColoured_ = false;
    colourAfterChange();
    buildStrip();
}

std::optional<std::string> WindowModel::lagRefusal(std::u16string_view text, int32_t& lag) const
{
    try {
        lag = ParseInteger(text);
        CheckLagSize(lag, analysis_.tokens().size());
    } catch (const NotAnIntegerError&) {
        return "Lag size should be larger than zero.";
    } catch (const LagSizeError& e) {
        return e.what();
    }
    return std::nullopt;
}

bool WindowModel::lagKeyPressed(bool enter)
{
    if (!enter || !hasTokens()) {
        lagEdited_ = true;
        return false;
    }
    // Enter applies the typed value once: leaving the edit afterwards does
    // not apply it, or show its message, a second time.
    lagEdited_ = false;
    return true;
}

bool WindowModel::lagEditLeft()
{
    if (!lagEdited_ || !hasTokens())
        return false;
    lagEdited_ = false; // whether the value is then applied or refused
    return true;
}

} // namespace quorvel
