#include "cli/ordered_parallel.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace quorvel::cli {
namespace {

using namespace std::chrono_literals;

// Later items finish first, yet are consumed in index order.
TEST(RunInOrder, ConsumesInIndexOrderWhateverFinishesFirst)
{
    constexpr std::size_t kCount = 10;
    std::vector<std::size_t> consumed;
    runInOrder(
        kCount, 4,
        [](std::size_t i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2 * (kCount - i)));
            return i * i;
        },
        [&](std::size_t i, std::size_t& square) {
            EXPECT_EQ(square, i * i);
            consumed.push_back(i);
            return true;
        });
    std::vector<std::size_t> expected(kCount);
    for (std::size_t i = 0; i < kCount; ++i)
        expected[i] = i;
    EXPECT_EQ(consumed, expected);
}

// A slow consumer holds back the producers instead of letting results pile up.
TEST(RunInOrder, HoldsAtMostAWindowOfUnconsumedResults)
{
    constexpr unsigned kWorkers = 3;
    std::atomic<std::size_t> started = 0;
    std::size_t mostAhead = 0;
    runInOrder(
        40, kWorkers,
        [&](std::size_t i) {
            ++started;
            return i;
        },
        [&](std::size_t i, std::size_t&) {
            std::this_thread::sleep_for(1ms);
            mostAhead = std::max(mostAhead, started.load() - i);
            return true;
        });
    EXPECT_EQ(started.load(), 40u);
    // The item being consumed plus at most kWorkers started after it.
    EXPECT_LE(mostAhead, kWorkers + 1);
}

TEST(RunInOrder, StopsWhenConsumerDeclines)
{
    std::atomic<std::size_t> produced = 0;
    std::vector<std::size_t> consumed;
    runInOrder(
        1000, 2,
        [&](std::size_t i) {
            ++produced;
            return i;
        },
        [&](std::size_t i, std::size_t&) {
            consumed.push_back(i);
            return i < 3;
        });
    EXPECT_EQ(consumed, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_LE(produced.load(), 4u + 2u);
}

TEST(RunInOrder, RethrowsProducerFailureAfterEarlierItems)
{
    std::vector<std::size_t> consumed;
    EXPECT_THROW(runInOrder(
                     8, 3,
                     [](std::size_t i) {
                         if (i == 2)
                             throw std::runtime_error("item 2");
                         return i;
                     },
                     [&](std::size_t i, std::size_t&) {
                         consumed.push_back(i);
                         return true;
                     }),
                 std::runtime_error);
    EXPECT_EQ(consumed, (std::vector<std::size_t>{0, 1}));
}

// Fails as std::thread fails when the system can start no more threads, from
// the start numbered gFailingStart (from 1) of a test on.
int gFailingStart = 0;
std::atomic<int> gStarts = 0;

std::thread startUntilFailing(std::function<void()> work)
{
    if (++gStarts >= gFailingStart)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    return std::thread(std::move(work));
}

// The threads that did start are stopped and joined (else std::terminate
// would end the test program), nothing is consumed, and the error says which
// thread failed and why.
TEST(RunInOrder, ThreadThatCannotStartStopsTheOthersAndIsReported)
{
    for (const int failing : {1, 2, 3}) {
        SCOPED_TRACE(failing);
        gFailingStart = failing;
        gStarts = 0;
        std::atomic<std::size_t> produced = 0;
        std::size_t consumed = 0;
        try {
            runInOrder(
                100, 3,
                [&](std::size_t i) {
                    ++produced;
                    std::this_thread::sleep_for(1ms);
                    return i;
                },
                [&](std::size_t, std::size_t&) {
                    ++consumed;
                    return true;
                },
                startUntilFailing);
            ADD_FAILURE() << "no error";
        } catch (const ThreadStartError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot start thread " + std::to_string(failing) +
                                                 " of 3: Resource temporarily unavailable");
        }
        EXPECT_EQ(consumed, 0u);
        // At most a window of items was started before the workers stopped.
        EXPECT_LE(produced.load(), 3u);
    }
}

} // namespace
} // namespace quorvel::cli
