#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

namespace quorvel::cli {

// Runs produce(i) for every i in [0, count) on `workers` threads and passes
// each result to consume(i, result) on the calling thread, strictly in index
// order. A worker starts item i only while fewer than `workers` items wait to
// be consumed, which bounds the results held at once. When consume returns
// false, or produce throws, no further item starts; the exception is rethrown
// here once the workers have stopped.
template <class Produce, class Consume>
void runInOrder(std::size_t count, unsigned workers, Produce produce, Consume consume)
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

    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < std::min<std::size_t>(window, count); ++t)
        threads.emplace_back(work);

    std::exception_ptr failure;
    try {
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
