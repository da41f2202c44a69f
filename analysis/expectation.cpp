#include "analysis/expectation.h"

#include "analysis/extended_precision.h"
#include "analysis/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <limits>
#include <memory>

namespace quorvel {

namespace {

// How the iteration is laid out. Each class's term for size s depends only on
// its term for s-1, while E(s) subtracts the terms in spectrum order. So each
// entry is carried through a block of sample sizes at once (independent
// subtraction chains keep the x87 unit busy). With several threads, each
// thread (a stage) owns a contiguous run of the spectrum and hands its partial
// E values for a chunk of sample sizes on to the next stage, which continues
// the very same subtractions in the same order.
constexpr uint32_t kBlock = 16;   // sample sizes advanced together per entry
constexpr std::size_t kGroup = 4; // entries advanced together
constexpr uint32_t kChunk = 4096; // sample sizes handed from stage to stage
constexpr uint32_t kRing = 8;     // chunks in flight between the stages
constexpr uint64_t kMinStepsPerThread = 1u << 20;

// Terms only shrink: each step multiplies by (d - frequency) / d <= 1. A term below
// 2^-56 can no longer change an E of at least 0.5: c - v, rounded to 64 bits
// and then to 53, gives c back. Every E(s) is at least 1 up to rounding, so
// such terms are dropped for good, which spares most of the steps of a long
// text. Should an E ever come out below 0.5, the run is repeated dropping only
// terms that are exactly zero.
constexpr double kNegligibleTerm = 0x1p-56;
constexpr double kSmallestSafeE = 0.5;

// 1 / d in extended precision, rounded to double: the one division per size.
double reciprocal(uint32_t d)
{
    return static_cast<double>(1.0L / static_cast<long double>(d));
}

// One step of the iteration: the class's term for divisor d, from its term
// for d + 1, subtracted from the running E.
inline void step(double& v, double& c, uint32_t d, uint32_t f, double r)
{
    const int64_t k = static_cast<int64_t>(d) - f;
    v = static_cast<double>((static_cast<long double>(k) * v) * r);
    c = static_cast<double>(static_cast<long double>(c) - v);
}

// difference and differenceBackwards for the sizes s0 .. s0+count-1, from their finished E
// values, which go to `expected` too when it is not empty. False when an E fell below the bound
// that dropping terms relies on.
bool storeDifferences(std::span<TokenRecord> records, std::span<double> expected, uint32_t N,
                      uint32_t s0, uint32_t count, const double* c)
{
    if (!expected.empty())
        std::copy(c, c + count, expected.begin() + (s0 - 1));
    bool safe = true;
    for (uint32_t b = 0; b < count; ++b) {
        const uint32_t s = s0 + b;
        TokenRecord& forward = records[s - 1];
        TokenRecord& backward = records[N - s];
        forward.difference =
            static_cast<double>(static_cast<long double>(forward.typesSoFar) - c[b]);
        backward.differenceBackwards =
            static_cast<double>(static_cast<long double>(backward.typesFromEnd) - c[b]);
        safe &= c[b] >= kSmallestSafeE;
    }
    return safe;
}

// The entries of one stage: a contiguous run [low, high) of the spectrum and,
// in spectrum order, those of its entries whose term still matters.
class StageEntries
{
public:
    StageEntries(std::vector<SpectrumClass>& spectrum, uint32_t N, bool dropNegligible)
        : spectrum_(spectrum), N_(N), dropNegligible_(dropNegligible), low_(spectrum.size()),
          high_(spectrum.size())
    {
    }

    // Takes over [newLow, low) from the stage before and gives [newHigh, high)
    // to the stage after; runs only ever move towards the front.
    void moveBounds(std::size_t newLow, std::size_t newHigh)
    {
        assert(newLow <= low_ && newHigh <= high_);
        std::erase_if(live_, [newHigh](uint32_t e) { return e >= newHigh; });
        std::vector<uint32_t> taken;
        for (std::size_t e = newLow; e < std::min(low_, newHigh); ++e)
            if (!spent(spectrum_[e].expectedAbsent))
                taken.push_back(static_cast<uint32_t>(e));
        live_.insert(live_.begin(), taken.begin(), taken.end());
        low_ = newLow;
        high_ = newHigh;
    }

    // Subtracts this stage's terms for the sizes s0 .. s0+count-1 from c[0..count).
    void advance(uint32_t s0, uint32_t count, double* c)
    {
        for (uint32_t b = 0; b < count; b += kBlock)
            advanceBlock(s0 + b, std::min(kBlock, count - b), c + b);
    }

private:
    bool spent(double v) const { return dropNegligible_ ? !(v >= kNegligibleTerm) : v == 0; }

    void advanceBlock(uint32_t s0, uint32_t count, double* c)
    {
        const uint32_t d0 = N_ - s0 + 1; // d of the first size of the block
        double r[kBlock];
        for (uint32_t b = 0; b < count; ++b)
            r[b] = reciprocal(d0 - b);

        // Groups of entries that stay live through the whole block run
        // interleaved; the rest one by one. An entry's term reaches exactly
        // zero at d = frequency, within or before this block.
        const uint32_t dLast = d0 - (count - 1);
        std::size_t i = 0;
        while (i + kGroup <= live_.size() && groupLiveThrough(i, dLast)) {
            advanceGroup(i, d0, count, r, c);
            i += kGroup;
        }
        for (; i < live_.size(); ++i) {
            SpectrumClass& entry = spectrum_[live_[i]];
            advanceEntry(entry, d0, std::min<uint32_t>(count, d0 - entry.frequency + 1), r, c);
        }
        std::erase_if(live_, [this](uint32_t e) { return spent(spectrum_[e].expectedAbsent); });
    }

    bool groupLiveThrough(std::size_t i, uint32_t d) const
    {
        for (std::size_t g = 0; g < kGroup; ++g)
            if (spectrum_[live_[i + g]].frequency > d)
                return false;
        return true;
    }

    static void advanceEntry(SpectrumClass& entry, uint32_t d0, uint32_t steps, const double* r,
                             double* c)
    {
        double v = entry.expectedAbsent;
        for (uint32_t b = 0; b < steps; ++b)
            step(v, c[b], d0 - b, entry.frequency, r[b]);
        entry.expectedAbsent = v;
    }

    // kGroup entries through `count` sizes; for each size the entries are
    // subtracted in spectrum order, as the plain iteration does.
    void advanceGroup(std::size_t i, uint32_t d0, uint32_t count, const double* r, double* c)
    {
        double v[kGroup];
        uint32_t f[kGroup];
        for (std::size_t g = 0; g < kGroup; ++g) {
            v[g] = spectrum_[live_[i + g]].expectedAbsent;
            f[g] = spectrum_[live_[i + g]].frequency;
        }
        for (uint32_t b = 0; b < count; ++b)
            for (std::size_t g = 0; g < kGroup; ++g)
                step(v[g], c[b], d0 - b, f[g], r[b]);
        for (std::size_t g = 0; g < kGroup; ++g)
            spectrum_[live_[i + g]].expectedAbsent = v[g];
    }

    std::vector<SpectrumClass>& spectrum_;
    uint32_t N_;
    bool dropNegligible_;
    std::size_t low_, high_; // an empty run at the end until the first chunk
    std::vector<uint32_t> live_;
};

// Where the runs of the stages begin, chunk by chunk. High-frequency terms
// fade first, so a split that is even at the start leaves the last stages
// idle later on. Each chunk's split is even over the entries expected to be
// live then; a boundary only ever moves towards the front, so that an entry
// passes to the next stage only after the previous one is done with it. Every
// stage computes the same schedule for itself.
class StageSplit
{
public:
    StageSplit(const std::vector<SpectrumClass>& spectrum, uint32_t N, std::size_t stages,
               bool dropNegligible)
        : N_(N), cuts_(stages + 1, spectrum.size())
    {
        cuts_[0] = 0;
        for (const SpectrumClass& e : spectrum)
            fadesAt_.push_back(expectedFadingSize(e, dropNegligible));
    }

    // Moves the boundaries for the chunk starting at size s0; call with
    // increasing s0. Stage t then owns [cut(t), cut(t + 1)).
    void advanceTo(uint32_t s0)
    {
        std::size_t live = 0;
        for (const double size : fadesAt_)
            live += size >= s0;
        const std::size_t stages = cuts_.size() - 1;
        std::size_t seen = 0, t = 1;
        for (std::size_t e = 0; e < fadesAt_.size() && t < stages; ++e) {
            seen += fadesAt_[e] >= s0;
            while (t < stages && seen * stages >= live * t)
                cuts_[t] = std::min(cuts_[t], e + 1), ++t;
        }
    }

    std::size_t cut(std::size_t t) const { return cuts_[t]; }

private:
    // About when an entry's term stops mattering: it is exactly zero after
    // N - f + 1 sizes, and it shrinks roughly like types * exp(-s f / N).
    double expectedFadingSize(const SpectrumClass& e, bool dropNegligible) const
    {
        const double untilZero = static_cast<double>(N_ - e.frequency + 1);
        if (!dropNegligible)
            return untilZero;
        const double untilNegligible =
            static_cast<double>(N_) *
            (std::log(static_cast<double>(e.types)) + 56 * std::log(2.0)) / e.frequency;
        return std::min(untilZero, untilNegligible);
    }

    uint32_t N_;
    std::vector<double> fadesAt_;
    std::vector<std::size_t> cuts_;
};

void waitUntilAtLeast(const std::atomic<uint64_t>& counter, uint64_t target)
{
    for (uint64_t seen = counter.load(std::memory_order_acquire); seen < target;
         seen = counter.load(std::memory_order_acquire))
        counter.wait(seen, std::memory_order_acquire);
}

// The stages, on one thread or side by side, with chunks of partial E values
// passed down the line through a ring of buffers.
class Pipeline
{
public:
    Pipeline(std::vector<SpectrumClass>& spectrum, std::span<TokenRecord> records,
             std::span<double> expected, uint32_t V, uint32_t N, std::size_t stages,
             bool dropNegligible, CancelFlag cancel)
        : spectrum_(spectrum), records_(records), expected_(expected), V_(V), N_(N),
          stages_(stages), dropNegligible_(dropNegligible), cancel_(cancel),
          chunks_((N + kChunk - 1) / kChunk), done_(new std::atomic<uint64_t>[stages]),
          ring_(std::size_t{kRing} * kChunk)
    {
        for (std::size_t t = 0; t < stages; ++t)
            done_[t].store(0);
    }

    // Whether every E stayed above the bound that dropping terms relies on.
    // Throws Cancelled, once every stage has stopped, when the flag stopped them.
    // An exception in a stage, or a stage that cannot start, stops them all
    // and is thrown here once every stage has stopped.
    bool run()
    {
        RunWorkers(
            stages_, [this](std::size_t t) { runGuardedStage(t); }, [this] { stopAll(); });
        if (stopped_.load())
            throw Cancelled();
        return safe_;
    }

private:
    // Whether the stages are to stop: checked before each chunk. The first
    // stage to see the cancel flag stops them all; see stop().
    bool stopping()
    {
        if (!stopped_.load(std::memory_order_acquire) && cancel_.requested())
            stopped_.store(true, std::memory_order_release);
        return stopped_.load(std::memory_order_acquire);
    }

    // Stage t gives up: its counter jumps past every chunk, which wakes the
    // stage waiting on it, which then sees stopped_ and gives up in turn.
    void stop(std::size_t t)
    {
        done_[t].store(std::numeric_limits<uint64_t>::max(), std::memory_order_release);
        done_[t].notify_all();
    }

    // Stops every stage, those that never started included: each counter
    // jumps past every chunk, so no stage waits for good.
    void stopAll()
    {
        stopped_.store(true, std::memory_order_release);
        for (std::size_t t = 0; t < stages_; ++t)
            stop(t);
    }

    // A stage that throws leaves its counter past every chunk as its last act
    // (a normal store could otherwise overwrite what stopAll() set), so that
    // the stage after it never waits on it for good.
    void runGuardedStage(std::size_t t)
    {
        try {
            runStage(t);
        } catch (...) {
            stopped_.store(true, std::memory_order_release);
            stop(t);
            throw;
        }
    }

    void runStage(std::size_t t)
    {
        const std::size_t last = stages_ - 1;
        StageEntries entries(spectrum_, N_, dropNegligible_);
        StageSplit split(spectrum_, N_, stages_, dropNegligible_);
        for (uint64_t k = 0; k < chunks_; ++k) {
            const uint32_t s0 = static_cast<uint32_t>(k * kChunk + 1);
            const uint32_t count = std::min<uint32_t>(kChunk, N_ - s0 + 1);
            double* c = &ring_[(k % kRing) * kChunk];
            if (t == 0) {
                if (k >= kRing)
                    waitUntilAtLeast(done_[last], k - kRing + 1);
            } else {
                waitUntilAtLeast(done_[t - 1], k + 1);
            }
            if (stopping()) {
                stop(t);
                return;
            }
            if (t == 0)
                std::fill(c, c + count, static_cast<double>(V_));
            split.advanceTo(s0);
            entries.moveBounds(split.cut(t), split.cut(t + 1));
            entries.advance(s0, count, c);
            if (t == last)
                safe_ &= storeDifferences(records_, expected_, N_, s0, count, c);
            done_[t].store(k + 1, std::memory_order_release);
            done_[t].notify_all();
        }
    }

    std::vector<SpectrumClass>& spectrum_;
    std::span<TokenRecord> records_;
    std::span<double> expected_;
    uint32_t V_, N_;
    std::size_t stages_;
    bool dropNegligible_;
    CancelFlag cancel_;
    std::atomic<bool> stopped_ = false;
    uint64_t chunks_;
    std::unique_ptr<std::atomic<uint64_t>[]> done_;
    std::vector<double> ring_;
    bool safe_ = true; // written by the last stage only
};

bool runModel(std::vector<SpectrumClass>& spectrum, uint32_t V, uint32_t N,
              std::span<TokenRecord> records, std::span<double> expected, unsigned threads,
              bool dropNegligible, CancelFlag cancel)
{
    for (SpectrumClass& entry : spectrum)
        entry.expectedAbsent = entry.types;
    const uint64_t steps = uint64_t{N} * spectrum.size();
    const auto stages = static_cast<std::size_t>(std::clamp<uint64_t>(
        std::min<uint64_t>(steps / kMinStepsPerThread, spectrum.size()), 1, std::max(1u, threads)));
    return Pipeline(spectrum, records, expected, V, N, stages, dropNegligible, cancel).run();
}

// E(1..expected.size()) through the entries of a single stage, as a
// one-thread pipeline advances them. False when an E fell below the bound that
// dropping terms relies on.
bool runFirstSizes(std::span<const SpectrumClass> classes, uint32_t V, uint32_t N,
                   std::span<double> expected, bool dropNegligible)
{
    std::vector<SpectrumClass> spectrum(classes.begin(), classes.end());
    for (SpectrumClass& entry : spectrum)
        entry.expectedAbsent = entry.types;
    StageEntries entries(spectrum, N, dropNegligible);
    entries.moveBounds(0, spectrum.size());
    const auto sizes = static_cast<uint32_t>(expected.size());
    std::fill(expected.begin(), expected.end(), static_cast<double>(V));
    entries.advance(1, sizes, expected.data());
    return std::all_of(expected.begin(), expected.end(),
                       [](double c) { return c >= kSmallestSafeE; });
}

} // namespace

void ComputeFirstExpectations(std::span<const SpectrumClass> spectrum, uint32_t typeTotal,
                              uint32_t tokenTotal, std::span<double> expected)
{
    assert(expected.size() <= tokenTotal);
    if (expected.empty())
        return;
    if (!runFirstSizes(spectrum, typeTotal, tokenTotal, expected, true))
        runFirstSizes(spectrum, typeTotal, tokenTotal, expected, false);
}

void ComputeExpectation(std::vector<SpectrumClass>& spectrum, uint32_t typeTotal,
                        uint32_t tokenTotal, std::span<TokenRecord> records, unsigned threads,
                        TermSkipping skipping, CancelFlag cancel, std::span<double> expected)
{
    cancel.throwIfRequested();
    for (SpectrumClass& entry : spectrum)
        entry.expectedAbsent = entry.types;
    const uint32_t N = tokenTotal;
    if (static_cast<int32_t>(N) <= 0)
        return;
    assert(records.size() == N);
    assert(expected.empty() || expected.size() == N);
    const bool dropNegligible = skipping == TermSkipping::NegligibleTerms;
    if (!runModel(spectrum, typeTotal, N, records, expected, threads, dropNegligible, cancel) &&
        dropNegligible)
        runModel(spectrum, typeTotal, N, records, expected, threads, false, cancel);
}

} // namespace quorvel
