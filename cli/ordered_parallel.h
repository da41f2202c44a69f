#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

namespace quorvel::cli {

// A worker thread that could not start; what() says which and why.
class ThreadStartError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Starts a worker thread running `work`; tests pass one that fails as
// std::thread fails, with std::system_error.
using ThreadStarter = std::thread (*)(std::function<void()> work);

inline std::thread startThread(std::function<void()> work)
{
    return std::thread(std::move(work));
}

// start(work), or ThreadStartError naming thread `number` of `count`.
inline std::thread startWorker(ThreadStarter start, std::function<void()> work, std::size_t number,
                               std::size_t count)
{
    const std::string which =
        "Cannot start thread " + std::to_string(number) + " of " + std::to_string(count) + ": ";
    try {
        return start(std::move(work));
    } catch (const std::system_error& e) {
        throw ThreadStartError(which + e.code().message());
    } catch (const std::bad_alloc&) {
        throw ThreadStartError(which + "not enough memory");
    }
}

// Runs produce(i) for every i in [0, count) on `workers` threads and passes
// each result to consume(i, result) on the calling thread, strictly in index
// order. A worker starts item i only while fewer than `workers` items wait to
// be consumed, which bounds the results held at once. When consume returns
// false, or produce throws, no further item starts; the exception is rethrown
// here once the workers have stopped. When a worker cannot start, the ones
// started are stopped and ThreadStartError is thrown; `start` starts them.
template <class Produce, class Consume>
void runInOrder(std::size_t count, unsigned workers, Produce produce, Consume consume,
                ThreadStarter start = startThread)
{
    using Result = std::invoke_result_t<Produce&, std::size_t>;

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::optional<Result>> results(count);
    std::vector<std::exception_ptr> errors(count);
    std::size_t nextToStart = 0;
    std::size_t nextToConsume = 0;
    bool stopping = false;
    const std::size_t window = workers == 0 ? 1 : workers;

    const auto work = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] {
                return stopping || nextToStart == count || nextToStart < nextToConsume + window;
            });
            if (stopping || nextToStart == count)
                return;
            const std::size_t i = nextToStart++;
            lock.unlock();
            std::optional<Result> result;
            std::exception_ptr error;
            try {
                result.emplace(produce(i));
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            results[i] = std::move(result);
            errors[i] = error;
            changed.notify_all();
        }
    };

    const auto stop = [&] {
        const std::lock_guard lock(mutex);
        stopping = true;
        changed.notify_all();
    };

    // Threads are started inside the try: one that cannot start must not
    // leave the others running, nor be destroyed while joinable.
    std::vector<std::thread> threads;
    std::exception_ptr failure;
    try {
        const std::size_t threadCount = std::min<std::size_t>(window, count);
        threads.reserve(threadCount);
        for (std::size_t t = 0; t < threadCount; ++t)
            threads.push_back(startWorker(start, work, t + 1, threadCount));
        for (std::size_t i = 0; i < count; ++i) {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return results[i].has_value() || errors[i]; });
            if (errors[i])
                std::rethrow_exception(errors[i]);
            Result result = std::move(*results[i]);
            results[i].reset();
            nextToConsume = i + 1;
            changed.notify_all();
            lock.unlock();
            if (!consume(i, result))
                break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    stop();
    for (std::thread& thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace quorvel::cli
