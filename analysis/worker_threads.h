#pragma once

#include <cstddef>
#include <functional>

namespace quorvel {

// Runs work(0) on the calling thread and work(1) .. work(workers - 1) each on a
// thread of its own, and returns once every one of them has returned. The
// first exception any of them throws, or the failure to start a thread
// (std::system_error, or std::bad_alloc), is rethrown here, after every thread
// that started has been joined: no thread outlives the call, and no exception
// ends the program. When a thread cannot be started, work(0) does not run.
//
// `stopOthers`, when given, is called once, at the first failure, on the
// thread that met it: work that waits on other workers, or that has much left
// to do, can give up early. It must not throw.
void RunWorkers(std::size_t workers, const std::function<void(std::size_t worker)>& work,
                const std::function<void()>& stopOthers = {});

// Failures that tests make RunWorkers meet: `inWorker` is called on each
// worker's own thread just before its work, `beforeThreadStart` on the calling
// thread just before each helper thread is started; either may throw.
struct WorkerFaults
{
    std::function<void(std::size_t worker)> inWorker;
    std::function<void(std::size_t worker)> beforeThreadStart;
};

// Sets the faults every later RunWorkers call meets; null for none, which is
// how the program always runs. For tests only; `faults` must outlive its use.
void SetWorkerFaultsForTesting(const WorkerFaults* faults);

} // namespace quorvel
