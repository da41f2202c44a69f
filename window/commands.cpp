// The handlers of the window's commands and analysis controls.
#include "analysis/format_fit.h"
#include "analysis/parse_integer.h"
#include "window/input_formats.h"
#include "window/long_work.h"
#include "window/main_window.h"
#include "window/text_view.h"
#include "window/user_messages.h"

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

// What Process says of a text in which the chosen format finds no token.
QString noWordsNotice(const InputFormatItem& format)
{
    QString notice = QStringLiteral("No words were found in this text with the input format "
                                    "\"%1\".")
                         .arg(QString::fromUtf16(format.caption));
    const InputFormatItem& everyScript = kInputFormatItems.back();
    if (format.format != everyScript.format)
        notice += QStringLiteral(" For Chinese, Japanese, Thai, Hindi and other scripts choose "
                                 "\"%1\".")
                      .arg(QString::fromUtf16(everyScript.caption));
    return notice;
}

// What Process says when the chosen format misses most of the text's words.
QString formatFitNotice(const InputFormatItem& format, const FormatFit& fit)
{
    const InputFormatItem& suggested = kInputFormatItems.at(InputFormatIndex(*fit.suggestion));
    return QStringLiteral("%1% of the letters of this text are in words that the input format "
                          "\"%2\" leaves out or cuts apart. Choose \"%3\" for this text.")
        .arg(static_cast<int>(fit.missedShare * 100))
        .arg(QString::fromUtf16(format.caption), QString::fromUtf16(suggested.caption));
}

} // namespace

void MainWindow::process()
{
    // The notice comes once the progress dialog has gone.
    if (const QString notice = processText(); !notice.isEmpty())
        messages_->message(notice);
}

QString MainWindow::processText()
{
    stateChangeDelay->setInterval(WindowModel::DelayInterval(textView->textLength()));
    // The new analysis is built apart, on a worker thread, and replaces the
    // last one only when it is complete: a cancelled Process leaves the last
    // analysis whole, and the window stays painted meanwhile.
    const WindowModel::BusyScope busy(model_);
    LongWork work(this, tr("Process"), true);
    const std::shared_ptr<const std::u16string> text = textView->sharedText();
    const InputFormatItem& formatItem = kInputFormatItems.at(formatList->currentIndex());
    const InputFormat format = formatItem.format;
    const std::u16string lagText = textOf(lagEdit);
    Analysis next;
    next.setThreads(analysisThreads());
    next.setCancelFlag(work.cancelFlag()); // each stage stops soon after Cancel
    // A lag that is not an integer, or that the text cannot take, throws
    // after the model, with the ranges reset; the model's state still
    // replaces the last analysis, and the rest of Process does not run.
    std::exception_ptr lagError;
    FormatFit fit;
    try {
        work.onWorker(tr("Segmenting the text"), 0.0, [&] {
            next.segment(*text, format);
            fit = MeasureFormatFit(*text, format);
        });
        work.onWorker(tr("Counting the types"), 0.2, [&] { next.countTypes(); });
        work.onWorker(tr("Computing the model and the lag metric"), 0.35, [&] {
            next.computeModel();
            try {
                next.ranges.reset();
                next.computeLagMetric(ParseInteger(lagText));
            } catch (const NotAnIntegerError&) {
                lagError = std::current_exception();
            } catch (const LagSizeError&) {
                lagError = std::current_exception();
            }
        });
    } catch (const Cancelled&) {
        showAnalysedFormat(); // the last analysis stays whole
        return {};
    }
    if (work.cancelRequested()) {
        showAnalysedFormat();
        return {};
    }
    next.setCancelFlag(nullptr);
    work.pastReturn();
    model_.replaceAnalysis(std::move(next), format, !lagError);
    if (lagError) {
        followAnalysis(true);
        std::rethrow_exception(lagError);
    }
    work.progress(tr("Colouring"), 0.9);
    model_.showProcessed();
    followAnalysis(true);
    if (!model_.hasTokens() && HasNonBlankCharacters(*text))
        return noWordsNotice(formatItem);
    if (fit.suggestion)
        return formatFitNotice(formatItem, fit);
    return {};
}

void MainWindow::showAnalysedFormat()
{
    const std::optional<InputFormat> analysed = model_.analysedFormat();
    if (!analysed)
        return;
    const QSignalBlocker quiet(formatList);
    formatList->setCurrentIndex(InputFormatIndex(*analysed));
}

void MainWindow::formatChosen()
{
    const std::optional<InputFormat> analysed = model_.analysedFormat();
    if (analysed && InputFormatIndex(*analysed) != formatList->currentIndex())
        process();
}

unsigned MainWindow::analysisThreads()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

// The lag size typed into the lag edit: applied when it is an integer that is
// above zero and below the number of tokens; otherwise the one message.
void MainWindow::applyTypedLag()
{
    if (model_.busy()) // one command at a time: the running one owns the analysis
        return;
    int32_t lag = 0;
    if (const auto refusal = model_.lagRefusal(textOf(lagEdit), lag)) {
        messages_->message(QString::fromStdString(*refusal));
        return;
    }
    {
        const WindowModel::BusyScope busy(model_);
        LongWork work(this, tr("Lag size"), true);
        // A cancelled lag change leaves the last metric, colours and strip.
        Analysis& analysis = model_.analysis();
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
    model_.showNewLag();
    followAnalysis(false);
}

void MainWindow::lagKeyPressed(int key)
{
    if (model_.lagKeyPressed(key == Qt::Key_Return || key == Qt::Key_Enter))
        applyTypedLag();
}

void MainWindow::lagEditLeft()
{
    if (model_.lagEditLeft())
        applyTypedLag();
}

void MainWindow::directionClicked()
{
    model_.directionChanged();
    followAnalysis(false);
}

void MainWindow::colourAll()
{
    model_.colourAll();
}

void MainWindow::stripClicked(int y)
{
    model_.stripClicked(y);
}

void MainWindow::showInfo()
{
    if (!infoWindow_)
        return;
    infoWindow_->show();
    infoWindow_->raise();
    infoWindow_->activateWindow();
}

} // namespace quorvel
