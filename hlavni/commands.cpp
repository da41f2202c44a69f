// The handlers of the window's commands and analysis controls.
#include "input_formats.h"
#include "long_work.h"
#include "main_window.h"
#include "parse_integer.h"
#include "text_view.h"
#include "user_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <thread>

namespace quorvel {

namespace {

std::u16string textOf(const QLineEdit* edit)
{
    const QString text = edit->text();
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

} // namespace

int TfrmHlavni::DelayInterval(int64_t textLength)
{
    return static_cast<int>(textLength / 2000000 + 50);
}

void TfrmHlavni::GoExecute()
{
    Zdrzovaci->setInterval(DelayInterval(RichEdit->textLength()));
    // The new analysis is built apart, on a worker thread, and replaces the
    // last one only when it is complete: a cancelled Process leaves the last
    // analysis whole, and the window stays painted meanwhile.
    const BusyFlag busy(busy_);
    LongWork work(this, tr("Process"), true);
    const std::u16string text = RichEdit->textString();
    const InputFormat format = kInputFormatItems.at(InputDruh->currentIndex()).format;
    const std::u16string lag = textOf(MaxVelikostLagu);
    Analysis next;
    next.setThreads(analysisThreads());
    next.setCancelFlag(work.cancelFlag()); // each stage stops soon after Cancel
    // A lag that is not an integer, or that the text cannot take, throws
    // after the model; the model's state still replaces the last analysis,
    // and the rest of Process does not run.
    std::exception_ptr lagError;
    try {
        work.onWorker(tr("Segmenting the text"), 0.0, [&] { next.segment(text, format); });
        work.onWorker(tr("Counting the types"), 0.2, [&] { next.countTypes(); });
        work.onWorker(tr("Computing the model and the lag metric"), 0.35, [&] {
            next.computeModel();
            try {
                const int32_t lagSize = [&] {
                    try {
                        return ParseInteger(lag);
                    } catch (const NotAnIntegerError&) {
                        next.ranges.reset();
                        throw;
                    }
                }();
                next.computeLagMetric(lagSize);
            } catch (const NotAnIntegerError&) {
                lagError = std::current_exception();
            } catch (const LagSizeError&) {
                lagError = std::current_exception();
            }
        });
    } catch (const Cancelled&) {
        return; // the last analysis stays whole
    }
    if (work.cancelRequested())
        return;
    next.setCancelFlag(nullptr);
    work.pastReturn();
    analysis = std::move(next);
    if (lagError)
        std::rethrow_exception(lagError);
    work.progress(tr("Colouring"), 0.9);
    ZjistiViditelnePozice();
    Hotovo = false;
    Oznac(isShortText());
    if (hasTokens())
        VykresliPostranniPanel();
    else
        clearStrip(); // an empty text has no profile; the last text's would mislead
    RichEdit->selectWithoutScrolling(0, 0);
    Resizoval = false;
}

unsigned TfrmHlavni::analysisThreads()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

// The lag size typed into the lag edit: applied when it is an integer that is
// above zero and below the number of tokens; otherwise the one message.
void TfrmHlavni::applyTypedLag()
{
    if (busy_) // one command at a time: the running one owns the analysis
        return;
    const std::u16string text = textOf(MaxVelikostLagu);
    int32_t lag = 0;
    try {
        lag = ParseInteger(text);
        CheckLagSize(lag, analysis.tokens.size());
    } catch (const NotAnIntegerError&) {
        messages_->message(QStringLiteral("Lag size should be larger than zero."));
        return;
    } catch (const LagSizeError& e) {
        messages_->message(QString::fromUtf8(e.what()));
        return;
    }
    {
        const BusyFlag busy(busy_);
        LongWork work(this, tr("Lag size"), true);
        // A cancelled lag change leaves the last metric, colours and strip.
        analysis.setCancelFlag(work.cancelFlag());
        struct Unwatch
        {
            Analysis& analysis;
            ~Unwatch() { analysis.setCancelFlag(nullptr); }
        } unwatch{analysis};
        try {
            work.onWorker(tr("Computing the lag metric"), 0.0, [&] { analysis.recomputeLag(lag); });
        } catch (const Cancelled&) {
            return;
        }
    }
    ZjistiViditelnePozice();
    Hotovo = false;
    Oznac(isShortText());
    VykresliPostranniPanel();
}

void TfrmHlavni::MaxVelikostLaguKeyDown(int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter || !hasTokens()) {
        ZmenaLagu = true;
        return;
    }
    // Enter applies the typed value once: leaving the edit afterwards does
    // not apply it, or show its message, a second time.
    ZmenaLagu = false;
    applyTypedLag();
}

void TfrmHlavni::MaxVelikostLaguExit()
{
    if (!ZmenaLagu || !hasTokens())
        return;
    // The flag is cleared whether the value was applied or refused.
    struct ClearFlag
    {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clear{ZmenaLagu};
    applyTypedLag();
}

void TfrmHlavni::ChForwardsClick()
{
    paintWholeText(kWhite);
    Hotovo = false;
    Oznac(isShortText());
    VykresliPostranniPanel();
}

void TfrmHlavni::ObarviVseExecute()
{
    if (Oznac(true)) // a cancelled pass leaves the text coloured only in part
        Hotovo = true;
}

void TfrmHlavni::AInfoExecute()
{
    if (!frmInfo_)
        return;
    frmInfo_->show();
    frmInfo_->raise();
    frmInfo_->activateWindow();
}

} // namespace quorvel
