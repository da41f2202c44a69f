// Failures on worker threads (out of memory, a thread that cannot start)
// reach the caller as the exception thrown, after every thread has stopped,
// for the helper and for every engine entry point that starts threads.
#include "analysis/analysis.h"
#include "analysis/expectation.h"
#include "analysis/growth_table.h"
#include "analysis/lag_metric.h"
#include "analysis/tests/test_texts.h"
#include "analysis/type_count_spread.h"
#include "analysis/worker_threads.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

// The faults of one test, set for its lifetime.
class InjectedFaults
{
public:
    // Installs a pointer to this object's own member, so the faults apply only while the object
    // lives. Copying is deleted since the hook points at this particular object.
    explicit InjectedFaults(WorkerFaults faults) : faults_(std::move(faults))
    {
        SetWorkerFaultsForTesting(&faults_);
    }
    // Passing null on destruction ends the faults with the scope. The tests open a block around
    // each object so the run that follows goes without faults.
    ~InjectedFaults() { SetWorkerFaultsForTesting(nullptr); }
    InjectedFaults(const InjectedFaults&) = delete;
    InjectedFaults& operator=(const InjectedFaults&) = delete;

private:
    WorkerFaults faults_;
};

// What `run` threw, as one word: "bad_alloc", "EAGAIN" (a system_error with
// that code), "other", or "nothing".
std::string thrownBy(const std::function<void()>& run)
{
    // bad_alloc is caught before the general case. A system_error counts as "EAGAIN" only with the
    // resource_unavailable_try_again code.
    try {
        run();
    } catch (const std::bad_alloc&) {
        return "bad_alloc";
    } catch (const std::system_error& e) {
        return e.code() == std::errc::resource_unavailable_try_again ? "EAGAIN" : "other";
    } catch (...) {
        return "other";
    }
    return "nothing";
}

// Worker `failing` runs out of memory before its work.
WorkerFaults outOfMemoryIn(std::size_t failing)
{
    WorkerFaults faults;
    // Called with the worker index; only the chosen worker throws, and every other worker goes on
    // normally.
    faults.inWorker = [failing](std::size_t w) {
        if (w == failing)
            throw std::bad_alloc();
    };
    return faults;
}

// Helper thread `failing` cannot be started.
WorkerFaults threadCannotStart(std::size_t failing)
{
    WorkerFaults faults;
    // Throws from the hook called before helper `failing` would start; the other helpers are
    // unaffected.
    faults.beforeThreadStart = [failing](std::size_t w) {
        if (w == failing)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                    "cannot start a thread");
    };
    return faults;
}

// The failures every entry point is put through, with three threads. Worker 0
// runs on the calling thread; worker 2 is the last.
struct Fault
{
    const char* what;
    WorkerFaults faults;
    const char* thrown;
};

const std::vector<Fault>& faultsOnThreeThreads()
{
    // Built once on first use and shared by every test. Each entry pairs the faults with the word
    // thrownBy must report.
    static const std::vector<Fault> faults = {
        {"the calling thread's work runs out of memory", outOfMemoryIn(0), "bad_alloc"},
        {"the last helper runs out of memory", outOfMemoryIn(2), "bad_alloc"},
        {"the last helper cannot start", threadCannotStart(2), "EAGAIN"},
    };
    return faults;
}

constexpr unsigned kThreads = 3;

template <class T> bool sameBytes(const std::vector<T>& x, const std::vector<T>& y)
{
    // Compares raw bytes, so doubles must agree bit for bit: 0.0 and -0.0, though equal as values,
    // count as different.
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(T)) == 0;
}

std::vector<TokenRecord> copyOf(std::span<const TokenRecord> records)
{
    return {records.begin(), records.end()};
}

bool sameBytes(const MetricRanges& x, const MetricRanges& y)
{
    return std::memcmp(&x, &y, sizeof x) == 0;
}

// 60,000 tokens: enough model steps and lag steps for three threads.
const std::u16string& textForThreeThreads()
{
    // Built once with seed 21: 60,000 tokens drawn from a 6,000-word vocabulary.
    static const std::u16string text = testing::RandomText(21, 60000, 6000);
    return text;
}
constexpr int32_t kLag = 100;

Analysis analysed(unsigned threads)
{
    // analysed(1) gives the one-thread result the tests compare against.
    Analysis a;
    a.setThreads(threads);
    a.analyse(textForThreeThreads(), InputFormat::StandardText, kLag);
    return a;
}

// --- The helper itself -------------------------------------------------------

TEST(RunWorkersTest, WorkerFailureReachesTheCallerOnceEveryWorkerHasReturned)
{
    const struct
    {
        std::size_t workers;
        std::size_t failing;
    } cases[] = {{1, 0}, {3, 0}, {3, 1}, {3, 2}};
    for (const auto& c : cases) {
        // Counts the workers that got past their work; it is atomic because several workers add to
        // it at once.
        std::atomic<std::size_t> finished = 0;
        const auto run = [&] {
            RunWorkers(c.workers, [&](std::size_t w) {
                if (w == c.failing)
                    throw std::system_error(
                        std::make_error_code(std::errc::resource_unavailable_try_again));
                std::this_thread::sleep_for(20ms); // still busy when the failure comes
                ++finished;
            });
        };
        EXPECT_EQ(thrownBy(run), "EAGAIN") << c.workers << " workers, " << c.failing << " fails";
        // Every worker but the failing one has finished, so the exception reached the caller only
        // after they returned. With one worker that count is zero.
        EXPECT_EQ(finished, c.workers - 1) << c.workers << " workers, " << c.failing << " fails";
    }
}

TEST(RunWorkersTest, OnlyTheFirstOfSeveralFailuresIsThrownAndStopsTheOthers)
{
    std::atomic<int> stopCalls = 0;
    const auto run = [&] {
        // The last argument is the stop call. Worker 0 waits for it and only then throws a second
        // exception, which must not replace the first.
        RunWorkers(
            2,
            [&](std::size_t w) {
                if (w == 1)
                    throw std::bad_alloc(); // first
                while (stopCalls == 0)      // the caller's work waits for the stop
                    std::this_thread::yield();
                throw std::runtime_error("second");
            },
            [&] { ++stopCalls; });
    };
    EXPECT_EQ(thrownBy(run), "bad_alloc");
    // The stop call is made exactly once, even though two workers fail.
    EXPECT_EQ(stopCalls, 1);
}

TEST(RunWorkersTest, ThreadThatCannotStartIsThrownOnceTheStartedOnesHaveReturned)
{
    // With four workers, helpers 1 to failingStart - 1 start and finish before the failure. For
    // failingStart = 3 that is two helpers.
    for (const std::size_t failingStart : {1u, 2u, 3u}) {
        std::atomic<std::size_t> finished = 0;
        std::atomic<bool> callerWorked = false;
        std::atomic<int> stopCalls = 0;
        const InjectedFaults faults(threadCannotStart(failingStart));
        const auto run = [&] {
            RunWorkers(
                4,
                [&](std::size_t w) {
                    if (w == 0)
                        callerWorked = true;
                    std::this_thread::sleep_for(20ms);
                    ++finished;
                },
                [&] { ++stopCalls; });
        };
        EXPECT_EQ(thrownBy(run), "EAGAIN") << "thread " << failingStart;
        EXPECT_EQ(finished, failingStart - 1) << "thread " << failingStart;
        // The caller's own work waits until every helper has started, so after a failed start it
        // never runs.
        EXPECT_FALSE(callerWorked) << "thread " << failingStart;
        EXPECT_EQ(stopCalls, 1) << "thread " << failingStart;
    }
}

// --- Every entry point that starts threads ----------------------------------

TEST(WorkerFailureTest, StandardDeviationsOfTheGrowthTable)
{
    // The one-thread analysis supplies the data, and the fault-free three-thread results are the
    // reference for the reruns.
    const Analysis a = analysed(1);
    const auto N = static_cast<uint32_t>(a.tokens().size());
    const std::vector<uint32_t> sizes = GrowthSizes(N, 40);
    const TypeCountSpread spread(a.spectrum().classes, N);
    const std::vector<double> whole = spread.sds(sizes, kThreads);
    const std::vector<GrowthRow> table = GrowthTable(a, 40, kThreads);
    // Inside the block each call must throw the fault's exception. After the block, with the
    // faults gone, the same calls must give the reference again. This shows a failed run leaves
    // nothing behind that changes later results.
    for (const Fault& fault : faultsOnThreeThreads()) {
        {
            const InjectedFaults faults(fault.faults);
            EXPECT_EQ(thrownBy([&] { spread.sds(sizes, kThreads); }), fault.thrown) << fault.what;
            EXPECT_EQ(thrownBy([&] { GrowthTable(a, 40, kThreads); }), fault.thrown) << fault.what;
        }
        EXPECT_TRUE(sameBytes(spread.sds(sizes, kThreads), whole)) << fault.what;
        EXPECT_EQ(GrowthTable(a, 40, kThreads), table) << fault.what;
    }
}

TEST(WorkerFailureTest, ExpectedTypeCounts)
{
    const Analysis a = analysed(1);
    // The one-thread analysis's records are the reference that the three-thread computation must
    // reproduce byte for byte.
    const std::vector<TokenRecord> whole = copyOf(a.tokens().records());
    std::vector<TokenRecord> records = whole;
    std::vector<SpectrumClass> spectrum = a.spectrum().classes;
    const auto run = [&] {
        // Writes into records and the spectrum copy; the rerun after each fault must bring the
        // records back to the reference bytes.
        ComputeExpectation(spectrum, a.spectrum().typeTotal, a.spectrum().tokenTotal, records,
                           kThreads);
    };
    for (const Fault& fault : faultsOnThreeThreads()) {
        {
            const InjectedFaults faults(fault.faults);
            EXPECT_EQ(thrownBy(run), fault.thrown) << fault.what;
        }
        run();
        EXPECT_TRUE(sameBytes(records, whole)) << fault.what;
    }
}

TEST(WorkerFailureTest, LagMetric)
{
    const Analysis a = analysed(1);
    const std::vector<TokenRecord> whole = copyOf(a.tokens().records());
    const MetricRanges wholeRanges = a.ranges();
    std::vector<TokenRecord> records = whole;
    for (const Fault& fault : faultsOnThreeThreads()) {
        // A fresh ranges object is used for each fault, so the rerun alone must fill it to match
        // the analysis ranges.
        MetricRanges ranges;
        const auto run = [&] { ComputeLagMetric(records, kLag, ranges, kThreads); };
        {
            const InjectedFaults faults(fault.faults);
            EXPECT_EQ(thrownBy(run), fault.thrown) << fault.what;
        }
        run();
        EXPECT_TRUE(sameBytes(records, whole)) << fault.what;
        EXPECT_TRUE(sameBytes(ranges, wholeRanges)) << fault.what;
    }
}

TEST(WorkerFailureTest, WholeAnalysis)
{
    // One thread, same text. A three-thread object that failed must give these records on its next
    // analyse.
    const Analysis whole = analysed(1);
    for (const Fault& fault : faultsOnThreeThreads()) {
        Analysis a;
        a.setThreads(kThreads);
        {
            const InjectedFaults faults(fault.faults);
            EXPECT_EQ(thrownBy([&] {
                          a.analyse(textForThreeThreads(), InputFormat::StandardText, kLag);
                      }),
                      fault.thrown)
                << fault.what;
        }
        a.analyse(textForThreeThreads(), InputFormat::StandardText, kLag);
        EXPECT_TRUE(sameBytes(copyOf(a.tokens().records()), copyOf(whole.tokens().records())))
            << fault.what;
    }
}

// A lag change that fails leaves every metric and the ranges as they were,
// as a cancelled one does: the window goes on showing the last run.
TEST(WorkerFailureTest, LagChangeLeavesMetricsAndRangesAsTheyWere)
{
    // Analysed with three threads. The records and ranges taken here are what a failed lag change
    // must leave untouched.
    Analysis a = analysed(kThreads);
    const std::vector<TokenRecord> before = copyOf(a.tokens().records());
    const MetricRanges rangesBefore = a.ranges();
    for (const Fault& fault : faultsOnThreeThreads()) {
        {
            const InjectedFaults faults(fault.faults);
            EXPECT_EQ(thrownBy([&] { a.recomputeLag(kLag + 50); }), fault.thrown) << fault.what;
        }
        EXPECT_TRUE(sameBytes(copyOf(a.tokens().records()), before)) << fault.what;
        EXPECT_TRUE(sameBytes(a.ranges(), rangesBefore)) << fault.what;
    }
    a.recomputeLag(kLag + 50);
    // A lag change that succeeds does alter the records, so the unchanged bytes above are not just
    // the new lag having no effect.
    EXPECT_FALSE(sameBytes(copyOf(a.tokens().records()), before));
}

} // namespace
} // namespace quorvel
