#include "core/compare/CompareAligned.h"

#include <algorithm>
#include <future>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/compare/ContentChunks.h"
#include "core/compare/DirectRead.h"
#include "core/compare/GapDiff.h"
#include "core/compare/RunFinder.h"
#include "core/doc/ByteStore.h"

namespace tavix {
namespace {
// Agreeing bytes are read in blocks that start small after each gap (the
// next difference may be near) and grow to kMaxBlock.
constexpr std::int64_t kMinBlock = std::int64_t{ 64 } << 10;
constexpr std::int64_t kMaxBlock = std::int64_t{ 1 } << 20;
// The first window cut into chunks after a difference, on each side; it
// grows by half while no chunk of one side is found in the other (less
// cut in vain past the bytes that line up again than when it doubles).
constexpr std::int64_t kFirstWindow = std::int64_t{ 16 } << 10;
// The windows grow by at most this much at a time, so that a cancel is
// heard between two rounds.
constexpr std::int64_t kMaxRound = std::int64_t{ 16 } << 20;
// Reads and cuts of this many bytes a side are made on two threads at once;
// for fewer, starting a thread costs more than it saves.
constexpr std::int64_t kParallelWork = std::int64_t{ 512 } << 10;

// The results of first() and second(), the two run side by side when
// `parallel`.
template <class First, class Second>
std::pair<bool, bool> SideBySide(bool parallel, First first, Second second)
{
    if (!parallel) {
        const bool one = first();
        return { one, second() };
    }
    std::future<bool> other = std::async(std::launch::async, second);
    const bool one = first();
    return { one, other.get() };
}
// Differences handed to the sink at a time, and the bytes passed at most
// between two reports of how far the compare is.
constexpr std::size_t kBatch = 4096;
constexpr std::int64_t kReportStride = std::int64_t{ 16 } << 20;

class Aligner {
public:
    Aligner(const ByteStore& a, const ByteStore& b, CompareSink& sink, const std::atomic<bool>* cancel)
        : a_(a)
        , b_(b)
        , sink_(sink)
        , cancel_(cancel)
    {
    }

    CompareOutcome Run(std::int64_t pa, std::int64_t pb)
    {
        x_.reset(new (std::nothrow) std::uint8_t[kMaxBlock]);
        y_.reset(new (std::nothrow) std::uint8_t[kMaxBlock]);
        if (!x_ || !y_)
            return { CompareEnd::NoMemory };
        while (Go() && EqualRun(pa, pb)) {
            if (pa == a_.Size() || pb == b_.Size()) {
                if (pa < a_.Size() || pb < b_.Size())
                    Emit({ pa, a_.Size() - pa, pb, b_.Size() - pb });
                if (Flush(a_.Size(), b_.Size()))
                    return outcome_;
                break;
            }
            std::int64_t ia = a_.Size(), jb = b_.Size();
            if (!Resync(pa, pb, ia, jb) || !EmitGap(pa, ia, pb, jb))
                break;
            pa = ia;
            pb = jb;
        }
        // What was found before a failure stays.
        if (!batch_.empty() && outcome_.end != CompareEnd::Stopped)
            sink_.Found(batch_.data(), batch_.size(), pa, pb);
        return outcome_;
    }

private:
    bool Go()
    {
        if (outcome_.end == CompareEnd::Done && cancel_ && cancel_->load(std::memory_order_relaxed))
            outcome_.end = CompareEnd::Stopped;
        return outcome_.end == CompareEnd::Done;
    }
    bool Fail(std::int64_t at, bool inB)
    {
        outcome_ = at < 0 ? CompareOutcome{ CompareEnd::NoMemory }
                          : CompareOutcome{ CompareEnd::ReadFailed, at, inB };
        return false;
    }

    // Reads bytes [pa, pa + n) of A into x_ and [pb, pb + n) of B into y_,
    // the two side by side.
    bool ReadBoth(std::int64_t pa, std::int64_t pb, std::int64_t n)
    {
        std::int64_t failedA = 0, failedB = 0;
        const auto [readA, readOfB] = SideBySide(
            n >= kParallelWork, [&] { return ReadDirect(a_, pa, n, x_.get(), failedA); },
            [&] { return ReadDirect(b_, pb, n, y_.get(), failedB); });
        if (!readA)
            return Fail(failedA, false);
        return readOfB || Fail(failedB, true);
    }

    // Moves pa and pb on past the bytes both agree on, to the first that
    // differ or the end of either.
    bool EqualRun(std::int64_t& pa, std::int64_t& pb)
    {
        std::int64_t block = kMinBlock;
        std::int64_t reported = pa;
        while (pa < a_.Size() && pb < b_.Size()) {
            if (!Go())
                return false;
            // Shared pieces agree unread.
            const ByteStore::Shared shared = ByteStore::SharedAt(a_, pa, b_, pb);
            if (shared.equal) {
                pa += shared.length;
                pb += shared.length;
                continue;
            }
            const std::int64_t n = std::min({ block, a_.Size() - pa, b_.Size() - pb });
            if (!ReadBoth(pa, pb, n))
                return false;
            const auto same
                = static_cast<std::int64_t>(FirstDifference(x_.get(), y_.get(), static_cast<std::size_t>(n)));
            pa += same;
            pb += same;
            if (same < n)
                return true;
            block = std::min(block * 2, kMaxBlock);
            if (pa - reported >= kReportStride) {
                reported = pa;
                if (!Flush(pa, pb))
                    return false;
            }
        }
        return true;
    }

    // Finds the nearest pair of equal chunks past (pa, pb): their offsets
    // in ia and jb. Without one, ia and jb stay at the ends.
    bool Resync(std::int64_t pa, std::int64_t pb, std::int64_t& ia, std::int64_t& jb)
    {
        std::vector<Chunk> chunksA, chunksB;
        // By hash: the first such chunk of each side, the nearest one.
        std::unordered_map<std::uint64_t, std::size_t> firstInA, firstInB;
        std::int64_t resumeA = pa, resumeB = pb;
        std::int64_t best = -1;
        const auto consider = [&](const Chunk& ca, const Chunk& cb) {
            const std::int64_t cost = (ca.offset - pa) + (cb.offset - pb);
            if (ca.SameBytes(cb) && cost > 0 && (best < 0 || cost < best)) {
                best = cost;
                ia = ca.offset;
                jb = cb.offset;
            }
        };
        // Each chunk is looked up once, when it is cut: the first of each
        // hash on one side against the first on the other.
        const auto meet = [&](const std::vector<Chunk>& chunks, std::size_t from,
                              std::unordered_map<std::uint64_t, std::size_t>& own,
                              const std::unordered_map<std::uint64_t, std::size_t>& other,
                              const std::vector<Chunk>& otherChunks, bool isA) {
            for (std::size_t i = from; i < chunks.size(); ++i) {
                if (!own.try_emplace(chunks[i].hashLow, i).second)
                    continue;
                const auto found = other.find(chunks[i].hashLow);
                if (found != other.end())
                    isA ? consider(chunks[i], otherChunks[found->second])
                        : consider(otherChunks[found->second], chunks[i]);
            }
        };
        for (std::int64_t window = kFirstWindow;; window += std::min(window / 2, kMaxRound)) {
            if (!Go())
                return false;
            const std::int64_t endA = std::min(a_.Size(), pa + window);
            const std::int64_t endB = std::min(b_.Size(), pb + window);
            std::int64_t failedA = 0, failedB = 0;
            const std::size_t beforeA = chunksA.size(), beforeB = chunksB.size();
            const auto [cutA, cutOfB] = SideBySide(
                window >= kParallelWork,
                [&] {
                    return CutChunks(
                        a_, resumeA, endA, endA == a_.Size(), chunksA, resumeA, failedA, chunkBufferA_);
                },
                [&] {
                    return CutChunks(
                        b_, resumeB, endB, endB == b_.Size(), chunksB, resumeB, failedB, chunkBufferB_);
                });
            if (!cutA)
                return Fail(failedA, false);
            if (!cutOfB)
                return Fail(failedB, true);
            meet(chunksA, beforeA, firstInA, firstInB, chunksB, true);
            meet(chunksB, beforeB, firstInB, firstInA, chunksA, false);
            if (best >= 0 || (endA == a_.Size() && endB == b_.Size()))
                return true;
        }
    }

    // How many bytes A ends with before `ia` that B ends with before `jb`,
    // at most `limit`.
    bool CommonSuffix(std::int64_t ia, std::int64_t jb, std::int64_t limit, std::int64_t& common)
    {
        common = 0;
        while (common < limit) {
            const std::int64_t n = std::min(kMaxBlock, limit - common);
            if (!ReadBoth(ia - common - n, jb - common - n, n))
                return false;
            std::int64_t k = 0;
            while (k < n && x_[n - 1 - k] == y_[n - 1 - k])
                ++k;
            common += k;
            if (k < n)
                break;
        }
        return true;
    }

    // The differences of the gap A[pa, ia) against B[pb, jb).
    bool EmitGap(std::int64_t pa, std::int64_t ia, std::int64_t pb, std::int64_t jb)
    {
        std::int64_t common = 0;
        if (!CommonSuffix(ia, jb, std::min(ia - pa, jb - pb), common))
            return false;
        const std::int64_t n = ia - common - pa;
        const std::int64_t m = jb - common - pb;
        if (n > 0 && m > 0 && n + m <= kMaxGapBytes) {
            std::int64_t failed = 0;
            if (!ReadDirect(a_, pa, n, x_.get(), failed))
                return Fail(failed, false);
            if (!ReadDirect(b_, pb, m, y_.get(), failed))
                return Fail(failed, true);
            std::vector<Difference> edits;
            DiffWholeGap(x_.get(), n, y_.get(), m, pa, pb, edits);
            for (const Difference& d : edits)
                if (!Emit(d))
                    return false;
            return true;
        }
        return n + m == 0 || Emit({ pa, n, pb, m });
    }

    bool Emit(const Difference& d)
    {
        batch_.push_back(d);
        const bool first = !delivered_;
        return (!first && batch_.size() < kBatch) || Flush(d.offsetA + d.lengthA, d.offsetB + d.lengthB);
    }

    bool Flush(std::int64_t doneA, std::int64_t doneB)
    {
        delivered_ = true;
        const bool go = sink_.Found(batch_.data(), batch_.size(), doneA, doneB);
        batch_.clear();
        if (!go && outcome_.end == CompareEnd::Done)
            outcome_.end = CompareEnd::Stopped;
        return go;
    }

    const ByteStore& a_;
    const ByteStore& b_;
    CompareSink& sink_;
    const std::atomic<bool>* cancel_;
    CompareOutcome outcome_;
    std::unique_ptr<std::uint8_t[]> x_, y_;
    std::unique_ptr<std::uint8_t[]> chunkBufferA_, chunkBufferB_;
    std::vector<Difference> batch_;
    bool delivered_ = false;
};
} // namespace

CompareOutcome CompareAligned(const ByteStore& a, const ByteStore& b, std::int64_t fromA, std::int64_t fromB,
    CompareSink& sink, const std::atomic<bool>* cancel)
{
    Aligner aligner(a, b, sink, cancel);
    return aligner.Run(
        std::clamp<std::int64_t>(fromA, 0, a.Size()), std::clamp<std::int64_t>(fromB, 0, b.Size()));
}
} // namespace tavix
