#include "expectation.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <memory>
#include <thread>

namespace quorvel {

namespace {

// How the iteration is laid out. Each class's term for size s depends only on
// its term for s-1, while E(s) subtracts the terms in spectrum order. So each
// entry is carried through a block of sample sizes at once (independent
// subtraction chains keep the x87 unit busy), and with several threads each
// thread owns a slice of the spectrum and hands its partial E values for a
// chunk of sample sizes on to the next thread, which continues the very same
// subtractions in the same order.
constexpr uint32_t kBlock = 16;   // sample sizes advanced together per entry
constexpr std::size_t kGroup = 4; // entries advanced together
constexpr uint32_t kChunk = 4096; // sample sizes handed from thread to thread
constexpr uint32_t kRing = 8;     // chunks in flight between the threads
constexpr uint64_t kMinStepsPerThread = 1u << 22;

// 1 / d in extended precision, rounded to double: the one division per size.
double reciprocal(uint32_t d)
{
    return static_cast<double>(1.0L / static_cast<long double>(d));
}

// The entries [first, last) of the spectrum, advanced size by size.
class SpectrumSlice
{
public:
    SpectrumSlice(std::vector<TInData>& spectrum, std::size_t first, std::size_t last, uint32_t N,
                  bool ascending)
        : spectrum_(spectrum), first_(first), last_(last), N_(N), ascending_(ascending)
    {
    }

    // Subtracts this slice's terms for the sizes s0 .. s0+count-1 from c[0..count).
    void advance(uint32_t s0, uint32_t count, double* c) const
    {
        for (uint32_t b = 0; b < count; b += kBlock)
            advanceBlock(s0 + b, std::min(kBlock, count - b), c + b);
    }

private:
    void advanceBlock(uint32_t s0, uint32_t count, double* c) const
    {
        const uint32_t d0 = N_ - s0 + 1; // d of the first size of the block
        double r[kBlock];
        for (uint32_t b = 0; b < count; ++b)
            r[b] = reciprocal(d0 - b);

        // Groups of entries that stay live through the whole block run
        // interleaved; the rest one by one.
        const uint32_t dLast = d0 - (count - 1);
        std::size_t e = first_;
        while (e + kGroup <= last_ && groupLiveThrough(e, dLast)) {
            advanceGroup(e, d0, count, r, c);
            e += kGroup;
        }
        for (; e < last_; ++e) {
            const uint32_t f = spectrum_[e].Freq;
            // A term reaches exactly zero at d = Freq and stays zero; once
            // zero it leaves every E unchanged, so it is skipped.
            if (f > d0) {
                if (ascending_)
                    break;
                continue;
            }
            advanceEntry(spectrum_[e], d0, std::min<uint32_t>(count, d0 - f + 1), r, c);
        }
    }

    bool groupLiveThrough(std::size_t e, uint32_t d) const
    {
        for (std::size_t g = 0; g < kGroup; ++g)
            if (spectrum_[e + g].Freq > d)
                return false;
        return true;
    }

    // One step of the iteration: the class's term for divisor d, from its
    // term for d + 1, subtracted from the running E.
    static void step(double& v, double& c, uint32_t d, uint32_t f, double r)
    {
        const int64_t k = static_cast<int64_t>(d) - f;
        v = static_cast<double>((static_cast<long double>(k) * v) * r);
        c = static_cast<double>(static_cast<long double>(c) - v);
    }

    static void advanceEntry(TInData& entry, uint32_t d0, uint32_t steps, const double* r,
                             double* c)
    {
        double v = entry.VTTR;
        for (uint32_t b = 0; b < steps; ++b)
            step(v, c[b], d0 - b, entry.Freq, r[b]);
        entry.VTTR = v;
    }

    // kGroup entries through `count` sizes; for each size the entries are
    // subtracted in spectrum order, as the plain iteration does.
    void advanceGroup(std::size_t e, uint32_t d0, uint32_t count, const double* r, double* c) const
    {
        double v[kGroup];
        uint32_t f[kGroup];
        for (std::size_t g = 0; g < kGroup; ++g) {
            v[g] = spectrum_[e + g].VTTR;
            f[g] = spectrum_[e + g].Freq;
        }
        for (uint32_t b = 0; b < count; ++b)
            for (std::size_t g = 0; g < kGroup; ++g)
                step(v[g], c[b], d0 - b, f[g], r[b]);
        for (std::size_t g = 0; g < kGroup; ++g)
            spectrum_[e + g].VTTR = v[g];
    }

    std::vector<TInData>& spectrum_;
    std::size_t first_, last_;
    uint32_t N_;
    bool ascending_;
};

// Diff and DiffRev for the sizes s0 .. s0+count-1, from their finished E values.
void storeDifferences(std::span<TInformaceKeSlovu> records, uint32_t N, uint32_t s0,
                      uint32_t count, const double* c)
{
    for (uint32_t b = 0; b < count; ++b) {
        const uint32_t s = s0 + b;
        TInformaceKeSlovu& forward = records[s - 1];
        TInformaceKeSlovu& backward = records[N - s];
        forward.Diff = static_cast<double>(static_cast<long double>(forward.TTRM) - c[b]);
        backward.DiffRev = static_cast<double>(static_cast<long double>(backward.TTRMrev) - c[b]);
    }
}

// Splits the spectrum into `parts` slices of about equal work; an entry with
// frequency f is live for N - f + 1 sample sizes.
std::vector<std::size_t> sliceBounds(const std::vector<TInData>& spectrum, uint32_t N,
                                     unsigned parts)
{
    uint64_t total = 0;
    for (const TInData& e : spectrum)
        total += N - e.Freq + 1;
    std::vector<std::size_t> bounds{0};
    uint64_t sum = 0;
    for (std::size_t e = 0; e < spectrum.size() && bounds.size() < parts; ++e) {
        sum += N - spectrum[e].Freq + 1;
        if (sum * parts >= total * bounds.size())
            bounds.push_back(e + 1);
    }
    bounds.push_back(spectrum.size());
    return bounds;
}

void waitUntilAtLeast(const std::atomic<uint64_t>& counter, uint64_t target)
{
    for (uint64_t seen = counter.load(std::memory_order_acquire); seen < target;
         seen = counter.load(std::memory_order_acquire))
        counter.wait(seen, std::memory_order_acquire);
}

class Pipeline
{
public:
    Pipeline(std::vector<SpectrumSlice> slices, std::span<TInformaceKeSlovu> records, uint32_t V,
             uint32_t N)
        : slices_(std::move(slices)), records_(records), V_(V), N_(N),
          chunks_((N + kChunk - 1) / kChunk), done_(new std::atomic<uint64_t>[slices_.size()]),
          ring_(std::size_t{kRing} * kChunk)
    {
        for (std::size_t t = 0; t < slices_.size(); ++t)
            done_[t].store(0);
    }

    void run()
    {
        std::vector<std::jthread> helpers;
        for (std::size_t t = 1; t < slices_.size(); ++t)
            helpers.emplace_back([this, t] { runStage(t); });
        runStage(0);
    }

private:
    void runStage(std::size_t t)
    {
        const std::size_t last = slices_.size() - 1;
        for (uint64_t k = 0; k < chunks_; ++k) {
            const uint32_t s0 = static_cast<uint32_t>(k * kChunk + 1);
            const uint32_t count = std::min<uint32_t>(kChunk, N_ - s0 + 1);
            double* c = &ring_[(k % kRing) * kChunk];
            if (t == 0) {
                if (k >= kRing)
                    waitUntilAtLeast(done_[last], k - kRing + 1);
                std::fill(c, c + count, static_cast<double>(V_));
            } else {
                waitUntilAtLeast(done_[t - 1], k + 1);
            }
            slices_[t].advance(s0, count, c);
            if (t == last)
                storeDifferences(records_, N_, s0, count, c);
            done_[t].store(k + 1, std::memory_order_release);
            done_[t].notify_all();
        }
    }

    std::vector<SpectrumSlice> slices_;
    std::span<TInformaceKeSlovu> records_;
    uint32_t V_, N_;
    uint64_t chunks_;
    std::unique_ptr<std::atomic<uint64_t>[]> done_;
    std::vector<double> ring_;
};

} // namespace

void ComputeExpectation(std::vector<TInData>& Spectrum, uint32_t TypeTotal, uint32_t TokenTotal,
                        std::span<TInformaceKeSlovu> records, unsigned threads)
{
    for (TInData& entry : Spectrum)
        entry.VTTR = entry.Poc;
    const uint32_t N = TokenTotal;
    if (static_cast<int32_t>(N) <= 0)
        return;
    assert(records.size() == N);

    const bool ascending = std::is_sorted(
        Spectrum.begin(), Spectrum.end(),
        [](const TInData& a, const TInData& b) { return a.Freq < b.Freq; });
    const uint64_t steps = uint64_t{N} * Spectrum.size();
    const unsigned parts = static_cast<unsigned>(std::clamp<uint64_t>(
        std::min<uint64_t>(steps / kMinStepsPerThread, Spectrum.size()), 1, std::max(1u, threads)));

    if (parts == 1) {
        const SpectrumSlice whole(Spectrum, 0, Spectrum.size(), N, ascending);
        std::vector<double> c(kChunk);
        for (uint32_t s0 = 1; s0 <= N; s0 += kChunk) { // N < 2^31: no wrap
            const uint32_t count = std::min<uint32_t>(kChunk, N - s0 + 1);
            std::fill(c.begin(), c.begin() + count, static_cast<double>(TypeTotal));
            whole.advance(s0, count, c.data());
            storeDifferences(records, N, s0, count, c.data());
        }
        return;
    }

    const std::vector<std::size_t> bounds = sliceBounds(Spectrum, N, parts);
    std::vector<SpectrumSlice> slices;
    for (std::size_t t = 0; t + 1 < bounds.size(); ++t)
        slices.emplace_back(Spectrum, bounds[t], bounds[t + 1], N, ascending);
    Pipeline(std::move(slices), records, TypeTotal, N).run();
}

} // namespace quorvel
