/*
 * Runs work on the calling thread as worker 0 and on one jthread per other worker, catching every
 * exception. The first one recorded, whether from a worker or from starting threads, calls
 * stopOthers. It is rethrown on the calling thread once every started thread has been joined. A
 * test hook can inject throws before thread starts and inside workers.
 */
#include "analysis/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace quorvel {

namespace {

std::atomic<const WorkerFaults*> injectedFaults{nullptr};

// The first failure of a run, kept for the calling thread. Claiming it is a
// single atomic flag, so that recording cannot itself throw or block.
class FirstFailure
{
public:
    explicit FirstFailure(const std::function<void()>& stopOthers) : stopOthers_(stopOthers) {}

    void record(std::exception_ptr failure) noexcept
    {
        // Only the first caller passes the flag and writes first_, which is read only after the
        // join; later failures are dropped.
        if (claimed_.test_and_set(std::memory_order_acq_rel))
            return;
        first_ = std::move(failure);
        if (stopOthers_)
            stopOthers_();
    }

    // Call once every worker has been joined.
    void rethrowIfSeen() const
    {
        if (first_)
            std::rethrow_exception(first_);
    }

private:
    const std::function<void()>& stopOthers_;
    std::atomic_flag claimed_;
    std::exception_ptr first_;
};

} // namespace

void RunWorkers(std::size_t workers, const std::function<void(std::size_t worker)>& work,
                const std::function<void()>& stopOthers)
{
    const WorkerFaults* faults = injectedFaults.load(std::memory_order_acquire);
    FirstFailure failure(stopOthers);
    const auto guarded = [&](std::size_t worker) noexcept {
        try {
            if (faults && faults->inWorker)
                faults->inWorker(worker);
            work(worker);
        } catch (...) {
            failure.record(std::current_exception());
        }
    };
    {
        std::vector<std::jthread> helpers;
        bool started = false;
        try {
            // The max keeps workers = 0 from wrapping the reserve: with 0 or 1 worker no helper
            // starts and worker 0 still runs here.
            helpers.reserve(std::max<std::size_t>(workers, 1) - 1);
            for (std::size_t worker = 1; worker < workers; ++worker) {
                if (faults && faults->beforeThreadStart)
                    faults->beforeThreadStart(worker);
                helpers.emplace_back(guarded, worker);
            }
            started = true;
        } catch (...) {
            failure.record(std::current_exception());
        }
        // When starting a thread fails, worker 0 is skipped, but the helpers already started still
        // run and are joined as the vector is destroyed.
        if (started)
            guarded(0);
    } // joins every helper that started
    failure.rethrowIfSeen();
}

void SetWorkerFaultsForTesting(const WorkerFaults* faults)
{
    injectedFaults.store(faults, std::memory_order_release);
}

} // namespace quorvel
