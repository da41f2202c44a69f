#include "analysis/segmentation.h"
#include "window/find_dialog.h"
#include "window/long_work.h"
#include "window/main_window.h"
#include "window/orientation_strip.h"
#include "window/tests/shown_window.h"
#include "window/text_view.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

// The progress dialog of the work over `window`, once it has appeared.
QProgressDialog* dialogOver(const QWidget& window)
{
    return window.findChild<QProgressDialog*>();
}

TEST(LongWorkTest, ShortWorkRunsWithoutADialog)
{
    QWidget window;
    LongWork work(&window, QStringLiteral("Test"), false);
    int result = 0;
    work.onWorker(QStringLiteral("quick"), 0, [&] { result = 42; });
    EXPECT_EQ(result, 42);
    EXPECT_EQ(dialogOver(window), nullptr);
    EXPECT_THROW(work.onWorker(QStringLiteral("failing"), 0,
                               [] { throw std::runtime_error("worker failed"); }),
                 std::runtime_error);
}

TEST(LongWorkTest, BeforeTheDialogTheWindowRunsItsTimersUnderTheWaitCursor)
{
    // A stage that ends once a timer has fired on the window's thread, well
    // before the dialog is due.
    QWidget window;
    window.show();
    std::promise<void> timerFired;
    bool waitCursor = false;
    {
        LongWork work(&window, QStringLiteral("Test"), false);
        QTimer::singleShot(0, &window, [&] {
            waitCursor = QApplication::overrideCursor() &&
                         QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            timerFired.set_value();
        });
        std::future<void> fired = timerFired.get_future();
        bool timerRan = false;
        work.onWorker(QStringLiteral("stage"), 0,
                      [&] { timerRan = fired.wait_for(10s) == std::future_status::ready; });
        EXPECT_TRUE(timerRan) << "the window's events ran while the stage did";
        EXPECT_EQ(dialogOver(window), nullptr);
    }
    EXPECT_TRUE(waitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is back";
}

TEST(LongWorkTest, LongStageShowsItsNameAndCancelWaitsForTheStageEnd)
{
    struct Case
    {
        bool cancellable;
        bool pressCancel;
        bool cancelled;
    };
    for (const Case c :
         {Case{true, false, false}, Case{true, true, true}, Case{false, true, false}}) {
        QWidget window;
        window.show();
        // The stage waits until the user has seen the dialog, which appears
        // after half a second, and, in some cases, pressed Cancel: no timing
        // decides the outcome.
        std::promise<void> seen;
        QStringList labels;
        bool pressed = false;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QProgressDialog* dialog = dialogOver(window);
            if (!dialog || !dialog->isVisible() || !labels.isEmpty())
                return;
            labels.append(dialog->labelText());
            if (auto* button = dialog->findChild<QPushButton*>(); button && c.pressCancel) {
                QTest::mouseClick(button, Qt::LeftButton);
                pressed = true;
            }
            seen.set_value();
        });
        user.start(10);
        LongWork work(&window, QStringLiteral("Test"), c.cancellable);
        bool finished = false;
        std::future<void> userHasSeen = seen.get_future();
        work.onWorker(QStringLiteral("Slow stage"), 0.5,
                      [&] { finished = userHasSeen.wait_for(10s) == std::future_status::ready; });
        user.stop();
        EXPECT_TRUE(finished) << "the stage runs to its end";
        QProgressDialog* dialog = dialogOver(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(labels, QStringList{QStringLiteral("Slow stage")});
        EXPECT_EQ(work.cancelRequested(), c.cancelled) << c.cancellable << c.pressCancel;
        EXPECT_EQ(pressed, c.cancellable && c.pressCancel)
            << "no Cancel button when the work cannot stop";
        // Escape asks to cancel too; the dialog stays until the work ends.
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(work.cancelRequested(), c.cancellable);
    }
}

using ProcessProgressTest = ShownWindowTest;

TEST_F(ProcessProgressTest, CancelledProcessLeavesTheLastAnalysisWhole)
{
    processText(QStringLiteral("one two three two one"));
    const std::vector<TokenRecord> before(driver.analysis().tokens().records().begin(),
                                          driver.analysis().tokens().records().end());
    const std::size_t rows = driver.model().stripRows().size();
    const MetricRanges ranges = driver.analysis().ranges();

    setText(endlessText());
    driver.lagEdit().setText(QString::number(kEndlessLag));
    ProgressWatcher watcher(ProgressWatcher::AtOnce);
    driver.process();
    ASSERT_TRUE(watcher.pressed) << "the dialog appeared";
    ASSERT_EQ(driver.analysis().tokens().size(), before.size());
    EXPECT_EQ(std::memcmp(driver.analysis().tokens().records().data(), before.data(),
                          before.size() * sizeof(TokenRecord)),
              0);
    EXPECT_EQ(std::memcmp(&driver.analysis().ranges(), &ranges, sizeof ranges), 0);
    EXPECT_EQ(driver.model().stripRows().size(), rows);
    EXPECT_TRUE(recorded.errors.isEmpty());
}

// Presses Cancel once `stage`, or any stage when it is empty, has been shown
// for 300 ms, well into it; `sinceCancel` then runs.
std::function<bool(const QString&)> cancelWellInto(const QString& stage, QElapsedTimer& sinceCancel)
{
    return
        [stage, &sinceCancel, inStage = std::make_shared<QElapsedTimer>()](const QString& shown) {
            if (!stage.isEmpty() && shown != stage)
                return false;
            if (!inStage->isValid())
                inStage->start();
            if (inStage->elapsed() < 300)
                return false;
            sinceCancel.start();
            return true;
        };
}

TEST_F(ProcessProgressTest, CancelStopsTheLongestLagWithinASecond)
{
    processText(QStringLiteral("one two three two one"));
    const std::size_t tokensBefore = driver.analysis().tokens().size();
    // Minutes of work, unless Cancel stops it.
    setText(endlessText());
    driver.lagEdit().setText(QString::number(kEndlessLag));
    QElapsedTimer sinceCancel;
    {
        ProgressWatcher watcher(
            cancelWellInto(QStringLiteral("Computing the model and the lag metric"), sinceCancel));
        driver.process();
    }
    ASSERT_TRUE(sinceCancel.isValid()) << "the stage was reached";
    EXPECT_LT(sinceCancel.elapsed(), 1500) << "stopped soon after Cancel";
    EXPECT_EQ(driver.analysis().tokens().size(), tokensBefore) << "the last analysis stays";
    EXPECT_TRUE(recorded.errors.isEmpty());

    // A lag change stops as soon, and leaves the last metric.
    driver.lagEdit().setText(QStringLiteral("2"));
    driver.process();
    const std::vector<TokenRecord> before(driver.analysis().tokens().records().begin(),
                                          driver.analysis().tokens().records().end());
    sinceCancel.invalidate();
    {
        ProgressWatcher watcher(cancelWellInto(QString(), sinceCancel));
        driver.typeLag(QString::number(kEndlessLag), true);
    }
    ASSERT_TRUE(sinceCancel.isValid());
    EXPECT_LT(sinceCancel.elapsed(), 1500);
    ASSERT_EQ(driver.analysis().tokens().size(), before.size());
    EXPECT_EQ(std::memcmp(driver.analysis().tokens().records().data(), before.data(),
                          before.size() * sizeof(TokenRecord)),
              0);
}

// 24,000 tokens and a lag of 1,200: enough window steps for the lag metric
// to be split among the workers.
QString splitText()
{
    QString text;
    for (int i = 0; i < 24000; ++i)
        text += QStringLiteral("w") + QChar(u'a' + i % 26) + QChar(u'a' + (i / 7) % 26) +
                QChar(i % 12 == 11 ? u'\n' : u' ');
    return text;
}
constexpr int32_t kSplitLag = 1200;

TEST_F(ProcessProgressTest, ProcessOnAWorkerGivesTheSameBitsAsOneThread)
{
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one processor: the window runs one thread too";
    setText(splitText());
    driver.lagEdit().setText(QString::number(kSplitLag));
    ProgressWatcher watcher;
    SlowMachine::PauseTheWindowSoon(); // the dialog, however fast the stages
    driver.process();
    ASSERT_FALSE(watcher.stages.isEmpty()) << "the dialog appeared";
    EXPECT_TRUE(watcher.stages.contains(QStringLiteral("Computing the model and the lag metric")));
    const Analysis& processed = driver.analysis();
    ASSERT_GT(processed.threads(), 1u);

    Analysis reference;
    reference.setThreads(1);
    reference.analyse(driver.text().textString(), InputFormat::StandardText, kSplitLag);
    ASSERT_EQ(processed.tokens().size(), reference.tokens().size());
    EXPECT_EQ(std::memcmp(processed.tokens().records().data(), reference.tokens().records().data(),
                          reference.tokens().size() * sizeof(TokenRecord)),
              0);
    EXPECT_EQ(std::memcmp(&processed.ranges(), &reference.ranges(), sizeof reference.ranges()), 0);
    EXPECT_FALSE(driver.model().stripRows().empty());
    EXPECT_FALSE(QApplication::activeModalWidget()) << "the dialog is gone";
}

// While the lag metric is computed, the dialog takes the focus from the lag
// edit and the user presses keys there, chooses Process and Color All and
// asks Find for the next match, then cancels: none of it may start a
// command. What would show that one ran: a key pressed in the lag edit marks
// it edited, Find tells that it found nothing, and Color All colours the
// whole text, which is too long to be coloured whole otherwise.
TEST_F(ProcessProgressTest, NoCommandStartsWhileALagChangeRuns)
{
    processText(endlessText());
    ASSERT_FALSE(driver.model().wholeTextColoured());
    const std::size_t outOfView = driver.analysis().tokens().size() - 1;
    ASSERT_EQ(driver.paintedColour(outOfView), QColor(Qt::white));
    const MetricRanges ranges = driver.analysis().ranges();
    bool acted = false;
    ProgressWatcher watcher([&](const QString& stage) {
        if (stage != QStringLiteral("Computing the lag metric") || acted)
            return false;
        acted = true;
        driver.leaveLagEdit(Qt::TabFocusReason);
        QTest::keyClick(&driver.lagEdit(), Qt::Key_Return);
        QTest::keyClick(&driver.lagEdit(), Qt::Key_End); // last: Enter would clear the mark
        driver.process();
        driver.colourAll();
        emit driver.findDialog().findNext();
        return true; // then Cancel
    });
    driver.typeLag(QString::number(kEndlessLag), true);
    ASSERT_TRUE(acted) << "the dialog showed the lag metric's stage";
    EXPECT_EQ(watcher.stages.count(QStringLiteral("Computing the lag metric")), 1)
        << "the lag metric ran once";
    EXPECT_FALSE(driver.model().lagEdited()) << "the keys reached no handler";
    EXPECT_TRUE(driver.findNotice().isEmpty()) << "Find did not run";
    EXPECT_EQ(driver.paintedColour(outOfView), QColor(Qt::white)) << "Color All did not run";
    EXPECT_FALSE(driver.model().wholeTextColoured());
    EXPECT_TRUE(recorded.messages.isEmpty());
    EXPECT_TRUE(recorded.errors.isEmpty());
    EXPECT_EQ(std::memcmp(&driver.analysis().ranges(), &ranges, sizeof ranges), 0)
        << "cancelled: the last metric stays";
}

} // namespace
} // namespace quorvel
