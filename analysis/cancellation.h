#pragma once

#include <atomic>
#include <stdexcept>

namespace quorvel {

// Thrown by a stage that saw its cancel flag set. The work is abandoned; what
// it leaves behind is said where the stage is declared.
class Cancelled : public std::runtime_error
{
public:
    Cancelled() : std::runtime_error("The analysis was cancelled.") {}
};

// A request to stop, set by another thread. A default flag is never set. The
// stages read it now and then; a relaxed load costs nothing next to the work
// between two reads.
class CancelFlag
{
public:
    CancelFlag() = default;
    explicit CancelFlag(const std::atomic<bool>* flag) : flag_(flag) {}

    bool requested() const { return flag_ && flag_->load(std::memory_order_relaxed); }
    void throwIfRequested() const
    {
        if (requested())
            throw Cancelled();
    }

private:
    const std::atomic<bool>* flag_ = nullptr;
};

} // namespace quorvel
