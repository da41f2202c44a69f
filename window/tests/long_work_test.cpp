#include "analysis/segmentation.h"
#include "window/find_dialog.h"
#include "window/long_work.h"
#include "window/main_window.h"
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

// Watches for the progress dialog while a command runs: what it said, and,
// when asked, presses its Cancel button once it is there.
class DialogWatcher
{
public:
    explicit DialogWatcher(bool pressCancel)
    {
        QObject::connect(&poll_, &QTimer::timeout, [this, pressCancel] {
            auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            labels.append(dialog->labelText());
            if (pressCancel && !pressed) {
                if (auto* button = dialog->findChild<QPushButton*>()) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    pressed = true;
                }
            }
        });
        poll_.start(40);
    }

    QStringList labels;
    bool pressed = false;

private:
    QTimer poll_;
};

TEST(LongWorkTest, ShortWorkRunsWithoutADialog)
{
    QWidget window;
    LongWork work(&window, QStringLiteral("Test"), false);
    int result = 0;
    work.onWorker(QStringLiteral("quick"), 0, [&] { result = 42; });
    EXPECT_EQ(result, 42);
    EXPECT_EQ(work.dialog(), nullptr);
    EXPECT_THROW(work.onWorker(QStringLiteral("failing"), 0,
                               [] { throw std::runtime_error("worker failed"); }),
                 std::runtime_error);
}

TEST(LongWorkTest, BeforeTheDialogTheWindowRunsItsTimersUnderTheWaitCursor)
{
    // A stage that ends only once a timer has fired on the window's thread.
    QWidget window;
    window.show();
    LongWork::dialogDelayMs = 60000; // no dialog in this test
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
        LongWork::dialogDelayMs = LongWork::kDialogDelayMs;
        EXPECT_TRUE(timerRan) << "the window's events ran while the stage did";
        EXPECT_EQ(work.dialog(), nullptr);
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
        // The dialog at once; the stage waits until the user has seen it and,
        // in some cases, pressed Cancel: no timing decides the outcome.
        LongWork::dialogDelayMs = 0;
        std::promise<void> seen;
        QStringList labels;
        bool pressed = false;
        LongWork::whileShown = [&](LongWork& work) {
            if (!labels.isEmpty())
                return;
            labels.append(work.dialog()->labelText());
            if (auto* button = work.dialog()->findChild<QPushButton*>(); button && c.pressCancel) {
                QTest::mouseClick(button, Qt::LeftButton);
                pressed = true;
            }
            seen.set_value();
        };
        struct Restore
        {
            ~Restore()
            {
                LongWork::whileShown = nullptr;
                LongWork::dialogDelayMs = LongWork::kDialogDelayMs;
            }
        } restore;
        LongWork work(&window, QStringLiteral("Test"), c.cancellable);
        bool finished = false;
        std::future<void> userHasSeen = seen.get_future();
        work.onWorker(QStringLiteral("Slow stage"), 0.5, [&] {
            userHasSeen.wait();
            finished = true;
        });
        EXPECT_TRUE(finished) << "the stage runs to its end";
        ASSERT_NE(work.dialog(), nullptr);
        EXPECT_EQ(labels, QStringList{QStringLiteral("Slow stage")});
        EXPECT_EQ(work.cancelRequested(), c.cancelled) << c.cancellable << c.pressCancel;
        EXPECT_EQ(pressed, c.cancellable && c.pressCancel)
            << "no Cancel button when the work cannot stop";
        // Escape asks to cancel too; the dialog stays until the work ends.
        QTest::keyClick(work.dialog(), Qt::Key_Escape);
        EXPECT_TRUE(work.dialog()->isVisible());
        EXPECT_EQ(work.cancelRequested(), c.cancellable);
    }
}

// A text whose Process takes over a second here: 24,000 tokens and a lag
// half as long.
QString slowText()
{
    QString text;
    for (int i = 0; i < 24000; ++i)
        text += QStringLiteral("w") + QChar(u'a' + i % 26) + QChar(u'a' + (i / 7) % 26) +
                QChar(i % 12 == 11 ? u'\n' : u' ');
    return text;
}

constexpr int32_t kSlowLag = 12000;

class ProcessProgressTest : public ShownWindowTest
{
protected:
    // The dialog at once, so that a fast machine shows it too.
    ProcessProgressTest() { LongWork::dialogDelayMs = 0; }
    ~ProcessProgressTest() override { LongWork::dialogDelayMs = LongWork::kDialogDelayMs; }

    void processSlowText(bool pressCancel)
    {
        setText(slowText());
        window.lagEdit->setText(QString::number(kSlowLag));
        DialogWatcher watcher(pressCancel);
        window.process();
        labels = watcher.labels;
    }

    QStringList labels;
};

TEST_F(ProcessProgressTest, CancelledProcessLeavesTheLastAnalysisWhole)
{
    processText(QStringLiteral("one two three two one"));
    const std::vector<TokenRecord> before(window.model().analysis().tokens().records().begin(),
                                          window.model().analysis().tokens().records().end());
    const std::size_t rows = window.model().stripRows().size();
    const MetricRanges ranges = window.model().analysis().ranges();

    processSlowText(true);
    ASSERT_FALSE(labels.isEmpty()) << "the dialog appeared";
    ASSERT_EQ(window.model().analysis().tokens().size(), before.size());
    EXPECT_EQ(std::memcmp(window.model().analysis().tokens().records().data(), before.data(),
                          before.size() * sizeof(TokenRecord)),
              0);
    EXPECT_EQ(std::memcmp(&window.model().analysis().ranges(), &ranges, sizeof ranges), 0);
    EXPECT_EQ(window.model().stripRows().size(), rows);
    EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST_F(ProcessProgressTest, CancelStopsTheLongestLagWithinASecond)
{
    processText(QStringLiteral("one two three two one"));
    const std::size_t tokensBefore = window.model().analysis().tokens().size();
    // 100,000 tokens and the longest lag they take: minutes of work, unless
    // Cancel stops it.
    QString text;
    for (int i = 0; i < 100000; ++i)
        text += QStringLiteral("w") + QChar(u'a' + i % 26) + QChar(u'a' + (i / 26) % 26) +
                QChar(i % 12 == 11 ? u'\n' : u' ');
    setText(text);
    window.lagEdit->setText(QStringLiteral("99999"));
    QElapsedTimer sinceCancel;
    LongWork::whileShown = [&](LongWork& work) {
        if (sinceCancel.isValid() ||
            work.dialog()->labelText() != QStringLiteral("Computing the model and the lag metric"))
            return;
        QTest::qWait(300); // well into the stage
        sinceCancel.start();
        QTest::mouseClick(work.dialog()->findChild<QPushButton*>(), Qt::LeftButton);
    };
    window.process();
    LongWork::whileShown = nullptr;
    ASSERT_TRUE(sinceCancel.isValid()) << "the stage was reached";
    EXPECT_LT(sinceCancel.elapsed(), 1500) << "stopped soon after Cancel";
    EXPECT_EQ(window.model().analysis().tokens().size(), tokensBefore) << "the last analysis stays";
    EXPECT_TRUE(recorded.errors.isEmpty());

    // A lag change stops as soon, and leaves the last metric.
    window.lagEdit->setText(QStringLiteral("2"));
    window.process();
    const std::vector<TokenRecord> before(window.model().analysis().tokens().records().begin(),
                                          window.model().analysis().tokens().records().end());
    sinceCancel.invalidate();
    LongWork::whileShown = [&](LongWork& work) {
        if (sinceCancel.isValid())
            return;
        QTest::qWait(300);
        sinceCancel.start();
        QTest::mouseClick(work.dialog()->findChild<QPushButton*>(), Qt::LeftButton);
    };
    window.lagEdit->setText(QStringLiteral("99999"));
    window.lagKeyPressed(Qt::Key_Return);
    LongWork::whileShown = nullptr;
    ASSERT_TRUE(sinceCancel.isValid());
    EXPECT_LT(sinceCancel.elapsed(), 1500);
    ASSERT_EQ(window.model().analysis().tokens().size(), before.size());
    EXPECT_EQ(std::memcmp(window.model().analysis().tokens().records().data(), before.data(),
                          before.size() * sizeof(TokenRecord)),
              0);
}

TEST_F(ProcessProgressTest, ProcessOnAWorkerGivesTheSameBitsAsOneThread)
{
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one processor: the window runs one thread too";
    // A tenth of the slow text's lag: enough window steps to be split.
    setText(slowText());
    window.lagEdit->setText(QString::number(kSlowLag / 10));
    DialogWatcher watcher(false);
    window.process();
    ASSERT_FALSE(watcher.labels.isEmpty()) << "the dialog appeared";
    EXPECT_TRUE(watcher.labels.contains(QStringLiteral("Computing the model and the lag metric")));
    const Analysis& processed = window.model().analysis();
    ASSERT_GT(processed.threads(), 1u);

    Analysis reference;
    reference.setThreads(1);
    reference.analyse(window.textView->textString(), InputFormat::StandardText, kSlowLag / 10);
    ASSERT_EQ(processed.tokens().size(), reference.tokens().size());
    EXPECT_EQ(std::memcmp(processed.tokens().records().data(), reference.tokens().records().data(),
                          reference.tokens().size() * sizeof(TokenRecord)),
              0);
    EXPECT_EQ(std::memcmp(&processed.ranges(), &reference.ranges(), sizeof reference.ranges()), 0);
    EXPECT_FALSE(window.model().stripRows().empty());
    EXPECT_FALSE(QApplication::activeModalWidget()) << "the dialog is gone";
}

TEST_F(ProcessProgressTest, NoCommandStartsWhileALagChangeRuns)
{
    processText(slowText());
    // While the lag metric is computed, the dialog takes the focus from the
    // lag edit and the user presses keys: none of it may start a command.
    int depth = 0, deepest = 0, lagStages = 0;
    LongWork::whileShown = [&](LongWork& work) {
        deepest = std::max(deepest, ++depth);
        if (work.dialog()->labelText() == QStringLiteral("Computing the lag metric") &&
            ++lagStages == 1) {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(window.lagEdit, &out);
            QTest::keyClick(window.lagEdit, Qt::Key_Return);
            window.processAction->trigger();
            window.colourAllAction->trigger();
            window.findDialog->findNext();
        }
        --depth;
    };
    window.lagEdit->selectAll();
    QTest::keyClicks(window.lagEdit, QStringLiteral("500"));
    QTest::keyClick(window.lagEdit, Qt::Key_Return);
    LongWork::whileShown = nullptr;
    EXPECT_EQ(lagStages, 1) << "the lag metric ran once";
    EXPECT_EQ(deepest, 1) << "no command ran inside another";
    EXPECT_TRUE(recorded.messages.isEmpty());
    EXPECT_TRUE(recorded.errors.isEmpty());

    Analysis reference;
    reference.analyse(window.textView->textString(), InputFormat::StandardText, 500);
    EXPECT_EQ(std::memcmp(&window.model().analysis().ranges(), &reference.ranges(),
                          sizeof reference.ranges()),
              0);
}

} // namespace
} // namespace quorvel
