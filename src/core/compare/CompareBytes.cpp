/*
 * Compares two stores offset by offset, without realigning them, on worker threads while the
 * calling thread hands the differences to the sink in ascending order. SliceCutter passes over
 * stretches known to be shared and cuts the rest into slices. SliceCrew's workers compare these in
 * a ring of slots, and Take waits for them in the order they were cut. CompareBytes joins runs
 * split at a slice's end and reports the longer side's tail last.
 */
#include "core/compare/CompareBytes.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <vector>

#include "core/compare/DirectRead.h"
#include "core/compare/RunFinder.h"
#include "core/doc/ByteStore.h"

namespace tavix {
namespace {
// The bytes one worker takes at a time, and the reads it makes of each
// side: small enough that both reads stay in the processor's cache for the
// comparison that follows.
constexpr std::int64_t kSlice = std::int64_t{ 4 } << 20;
constexpr std::int64_t kRead = std::int64_t{ 256 } << 10;

// Hands out, first to last, the stretches of [from, end) that are not known
// to be equal, in slices of at most kSlice bytes.
class SliceCutter {
public:
    SliceCutter(const ByteStore& a, const ByteStore& b, std::int64_t from, std::int64_t end)
        : a_(a)
        , b_(b)
        , next_(from)
        , end_(end)
    {
    }
    // For 10 MiB that share nothing, the calls give 0 to 4, 4 to 8 and 8 to 10 MiB, then false.
    // There is no lock here: Work calls it while holding mutex_.
    bool Next(std::int64_t& begin, std::int64_t& stop)
    {
        while (next_ < end_) {
            const ByteStore::Shared shared = ByteStore::SharedAt(a_, next_, b_, next_);
            if (shared.equal) {
                next_ += shared.length;
                continue;
            }
            begin = next_;
            const std::int64_t limit = std::min(end_, begin + kSlice);
            std::int64_t p = begin + shared.length;
            while (p < limit) {
                const ByteStore::Shared more = ByteStore::SharedAt(a_, p, b_, p);
                if (more.equal)
                    break;
                p += more.length;
            }
            stop = next_ = std::min(p, limit);
            return true;
        }
        return false;
    }

private:
    const ByteStore& a_;
    const ByteStore& b_;
    std::int64_t next_;
    const std::int64_t end_;
};

// One worker per processor this process may run on; past eight, more
// threads only wait for the memory.
int Workers()
{
    int processors = static_cast<int>(std::thread::hardware_concurrency());
#ifdef __linux__
    cpu_set_t usable;
    if (::sched_getaffinity(0, sizeof usable, &usable) == 0)
        processors = CPU_COUNT(&usable);
#endif
    return std::clamp(processors, 1, 8);
}

struct SliceResult {
    std::int64_t begin = 0;
    std::int64_t end = 0;
    std::vector<Difference> found;
    std::optional<std::int64_t> failedAt;
    bool failedInB = false;
    bool ready = false;
};

// Compares one slice with the buffers of one worker.
void CompareSlice(const ByteStore& a, const ByteStore& b, std::uint8_t* x, std::uint8_t* y, SliceResult& r)
{
    for (std::int64_t at = r.begin; at < r.end; at += kRead) {
        const std::int64_t n = std::min(kRead, r.end - at);
        std::int64_t failed = 0;
        // failedInB turns true only once A's read has succeeded, so when either read fails it
        // already names the side. Runs from earlier reads of the slice stay in r.found.
        if (!ReadDirect(a, at, n, x, failed) || !(r.failedInB = true, ReadDirect(b, at, n, y, failed))) {
            r.failedAt = failed;
            return;
        }
        r.failedInB = false;
        FindDifferingRuns(x, y, static_cast<std::size_t>(n), at, r.found);
    }
}

// The workers, the slices they have in hand and the order they are handed
// on in.
class SliceCrew {
public:
    SliceCrew(const ByteStore& a, const ByteStore& b, std::int64_t from, std::int64_t end,
        const std::atomic<bool>* cancel)
        : a_(a)
        , b_(b)
        , cutter_(a, b, from, end)
        , cancel_(cancel)
    {
        // No more workers than slices: a short stretch, as an edit's
        // compare again, starts one thread, not one per processor.
        const int workers = static_cast<int>(
            std::min<std::int64_t>(Workers(), std::max<std::int64_t>(1, (end - from + kSlice - 1) / kSlice)));
        // Three slots a worker let the others go on while the slice due next is still being
        // compared. The resize comes before the threads start, as Work indexes by slots_.size()
        // and keeps references into the vector.
        slots_.resize(static_cast<std::size_t>(workers) * 3);
        for (int i = 0; i < workers; ++i)
            threads_.emplace_back([this] { Work(); });
    }
    ~SliceCrew()
    {
        // Workers may be waiting for a free slot, so they are told to stop before the joins, which
        // could otherwise wait forever.
        Stop();
        for (std::thread& t : threads_)
            t.join();
    }
    SliceCrew(const SliceCrew&) = delete;
    SliceCrew& operator=(const SliceCrew&) = delete;

    void Stop()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        freed_.notify_all();
    }
    bool NoMemory() const { return noMemory_; }

    // The next slice in order, into `out`; false when there are no more.
    bool Take(SliceResult& out)
    {
        std::unique_lock lock(mutex_);
        SliceResult& slot = slots_[delivered_ % slots_.size()];
        // A slice that is ready is still handed out after a stop. Without one, the wait ends on a
        // stop, or when the cutter is exhausted and all slices handed to workers have been taken.
        done_.wait(lock, [&] { return slot.ready || (cut_ && delivered_ == handed_) || stop_; });
        if (!slot.ready)
            return false;
        // The swap leaves the caller's previous result in the slot, with its ready flag and runs,
        // hence the resets below; the vector's storage can be used again.
        std::swap(out, slot);
        slot.ready = false;
        slot.found.clear();
        slot.failedAt.reset();
        ++delivered_;
        lock.unlock();
        freed_.notify_all();
        return true;
    }

private:
    void Work()
    {
        std::unique_ptr<std::uint8_t[]> x(new (std::nothrow) std::uint8_t[kRead]);
        std::unique_ptr<std::uint8_t[]> y(new (std::nothrow) std::uint8_t[kRead]);
        std::unique_lock lock(mutex_);
        if (!x || !y) {
            noMemory_ = stop_ = true;
            done_.notify_all();
            return;
        }
        for (;;) {
            // handed_ less delivered_ is the number of slots in use: with 6 slots, slice 6 goes to
            // slot 0 and must wait until slice 0 has been taken.
            freed_.wait(lock, [&] { return stop_ || cut_ || handed_ - delivered_ < slots_.size(); });
            if (cancel_ && cancel_->load(std::memory_order_relaxed))
                stop_ = true;
            if (stop_ || cut_)
                break;
            // Slot and slice are claimed under one lock, so slots follow the order of the slices.
            // Once unlocked, the slot is this worker's alone until ready is set under the lock
            // again.
            SliceResult& slot = slots_[handed_ % slots_.size()];
            if (!cutter_.Next(slot.begin, slot.end)) {
                cut_ = true;
                break;
            }
            ++handed_;
            lock.unlock();
            CompareSlice(a_, b_, x.get(), y.get(), slot);
            lock.lock();
            slot.ready = true;
            done_.notify_all();
        }
        done_.notify_all();
    }

    const ByteStore& a_;
    const ByteStore& b_;
    SliceCutter cutter_;
    const std::atomic<bool>* cancel_;
    std::mutex mutex_;
    std::condition_variable freed_, done_;
    std::vector<SliceResult> slots_;
    std::size_t handed_ = 0;
    std::size_t delivered_ = 0;
    bool cut_ = false;
    bool stop_ = false;
    bool noMemory_ = false;
    std::vector<std::thread> threads_;
};
} // namespace

CompareOutcome CompareBytes(const ByteStore& a, const ByteStore& b, std::int64_t from, CompareSink& sink,
    const std::atomic<bool>* cancel, std::int64_t until)
{
    const std::int64_t common = std::min({ a.Size(), b.Size(), until });
    const auto stopped = [&] { return cancel && cancel->load(std::memory_order_relaxed); };
    CompareOutcome outcome;
    std::optional<Difference> pending; // touches its slice's end: the next slice may go on with it
    {
        SliceCrew crew(a, b, std::clamp<std::int64_t>(from, 0, common), common, cancel);
        SliceResult slice;
        while (crew.Take(slice)) {
            std::vector<Difference>& found = slice.found;
            if (pending) {
                if (!found.empty() && found.front().offsetA == pending->offsetA + pending->lengthA) {
                    // A run from 4194300 to the slice's end at 4194304 and one of 10 bytes
                    // starting there become one of 14 bytes at 4194300. Runs here are equally long
                    // on both sides, so lengthA serves for both.
                    found.front().lengthA += pending->lengthA;
                    found.front().lengthB += pending->lengthA;
                    found.front().offsetA = found.front().offsetB = pending->offsetA;
                } else {
                    found.insert(found.begin(), *pending);
                }
                pending.reset();
            }
            // A run that fills whole slices is held back again each time and grows. At the end of
            // the common range no slice can continue it, so it is handed on at once.
            if (!slice.failedAt && !found.empty() && found.back().offsetA + found.back().lengthA == slice.end
                && slice.end < common) {
                pending = found.back();
                found.pop_back();
            }
            // Progress stops short of a held run, so the sink is not told that bytes are done
            // while their difference is still held back.
            const std::int64_t done = pending ? pending->offsetA : slice.end;
            if (!sink.Found(found.data(), found.size(), done, done) || stopped()) {
                outcome.end = CompareEnd::Stopped;
                break;
            }
            if (slice.failedAt) {
                outcome = { CompareEnd::ReadFailed, *slice.failedAt, slice.failedInB };
                break;
            }
        }
        if (outcome.end == CompareEnd::Done && crew.NoMemory())
            outcome.end = CompareEnd::NoMemory;
        // A cancelled worker ends Take just as the last slice does, so the flag is asked again to
        // tell the two apart.
        if (outcome.end == CompareEnd::Done && stopped())
            outcome.end = CompareEnd::Stopped;
    }
    if (outcome.end != CompareEnd::Done)
        return outcome;
    std::vector<Difference> last;
    if (pending)
        last.push_back(*pending);
    // Sizes 100 and 130 add 0 bytes at 100 against 30 bytes at 100. When `until` lies before the
    // longer end, the tail is left out.
    if (a.Size() != b.Size() && until >= std::max(a.Size(), b.Size()))
        last.push_back({ common, a.Size() - common, common, b.Size() - common });
    if (!sink.Found(last.data(), last.size(), std::min(a.Size(), until), std::min(b.Size(), until)))
        outcome.end = CompareEnd::Stopped;
    return outcome;
}
} // namespace tavix
