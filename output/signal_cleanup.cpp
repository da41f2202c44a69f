#include "output/signal_cleanup.h"

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace quorvel::output {

namespace {

constexpr std::array kCleanupSignals = {SIGINT, SIGTERM, SIGHUP};

// A slot is free, being filled in or holding a name the handler may remove.
// Lock-free atomics are safe to read in a signal handler.
enum SlotState : int
{
    kFree,
    kFilling,
    kHeld,
};

struct Slot
{
    std::atomic<int> state = kFree;
    char path[PATH_MAX];
};

std::array<Slot, kCleanupSlots> gSlots;
static_assert(std::atomic<int>::is_always_lock_free);

// The handlers and the actions they replaced; changed under gHandlersMutex
// only, never by the handler but for putting back its own signal's action.
std::mutex gHandlersMutex;
int gRegistered = 0;
std::array<struct sigaction, kCleanupSignals.size()> gPrevious;
std::array<bool, kCleanupSignals.size()> gInstalled = {};

// Only async-signal-safe calls: unlink, sigaction, raise.
extern "C" void removeTemporariesAndRaise(int signal)
{
    for (Slot& slot : gSlots)
        if (slot.state.load(std::memory_order_acquire) == kHeld)
            ::unlink(slot.path);
    for (std::size_t i = 0; i < kCleanupSignals.size(); ++i)
        if (kCleanupSignals[i] == signal && gInstalled[i])
            ::sigaction(signal, &gPrevious[i], nullptr);
    ::raise(signal); // delivered with the earlier action once this handler returns
}

void installHandlers()
{
    struct sigaction action = {};
    action.sa_handler = removeTemporariesAndRaise;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kCleanupSignals.size(); ++i) {
        struct sigaction current = {};
        if (::sigaction(kCleanupSignals[i], nullptr, &current) != 0 ||
            current.sa_handler == SIG_IGN)
            continue;
        gInstalled[i] = ::sigaction(kCleanupSignals[i], &action, &gPrevious[i]) == 0;
    }
}

void removeHandlers()
{
    for (std::size_t i = 0; i < kCleanupSignals.size(); ++i)
        if (gInstalled[i]) {
            ::sigaction(kCleanupSignals[i], &gPrevious[i], nullptr);
            gInstalled[i] = false;
        }
}

} // namespace

int registerTemporary(const std::string& path)
{
    if (path.size() >= PATH_MAX)
        return -1;
    for (int i = 0; i < kCleanupSlots; ++i) {
        int expected = kFree;
        if (!gSlots[i].state.compare_exchange_strong(expected, kFilling))
            continue;
        std::memcpy(gSlots[i].path, path.c_str(), path.size() + 1);
        {
            const std::lock_guard lock(gHandlersMutex);
            if (gRegistered++ == 0)
                installHandlers();
        }
        gSlots[i].state.store(kHeld, std::memory_order_release);
        return i;
    }
    return -1;
}

void releaseTemporary(int slot)
{
    if (slot < 0)
        return;
    gSlots[slot].state.store(kFree, std::memory_order_release);
    const std::lock_guard lock(gHandlersMutex);
    if (--gRegistered == 0)
        removeHandlers();
}

} // namespace quorvel::output
