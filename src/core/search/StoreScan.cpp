#include "core/search/StoreScan.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "core/base/Allocation.h"
#include "core/base/ZeroBlock.h"

namespace tavix {
namespace {
void Copy(std::uint8_t* to, const std::uint8_t* from, std::int64_t count)
{
    if (count > 0)
        std::memmove(to, from, static_cast<std::size_t>(count));
}

// Calls fn(bytes, count) for the chunks of [pos, pos + count) in the given
// direction, longer ones cut into slices of at most kScanSlice bytes,
// within the block scan's 32-bit offsets; with a progress, of at most
// kProgressStride bytes, so that it is asked every few MiB. False when a
// byte could not be read (fn's own stop is no failure).
// With `zeros`, forward, runs of zeros stored nowhere go to it instead.
template <class Fn, class ZerosFn = std::nullptr_t>
bool ForEachSlice(const ByteStore& store, std::int64_t pos, std::int64_t count, bool forward,
    const Progress* progress, Fn&& fn, ZerosFn&& zeros = nullptr)
{
    const std::int64_t most = progress ? kProgressStride : kScanSlice;
    bool stopped = false;
    auto slices = [&](const std::uint8_t* bytes, std::size_t length) {
        const auto n = static_cast<std::int64_t>(length);
        for (std::int64_t done = 0; done < n;) {
            const std::int64_t slice = std::min(n - done, most);
            if (!fn(forward ? bytes + done : bytes + (n - done - slice), slice)) {
                stopped = true;
                return false;
            }
            done += slice;
        }
        return true;
    };
    auto zeroRun = [&](std::int64_t length) {
        if constexpr (!std::is_null_pointer_v<std::decay_t<ZerosFn>>) {
            if (!zeros(length)) {
                stopped = true;
                return false;
            }
        }
        return true;
    };
    bool walked = false;
    if constexpr (!std::is_null_pointer_v<std::decay_t<ZerosFn>>)
        walked = store.ForEachChunkOrZeros(pos, count, slices, zeroRun);
    else
        walked = forward ? store.ForEachChunk(pos, count, slices)
                         : store.ForEachChunkBackward(pos, count, slices);
    return walked || stopped;
}

// Whether no match can lie inside a run of zeros, which a scan may then step
// over but for its ends.
bool ZerosHoldNoMatch(const ByteMatcher& matcher)
{
    return matcher.Length() <= kZeroBlockSize && !matcher.Equals(ZeroBlock())
        && !(matcher.MultiByte() && matcher.Leads().IsLeadByte(0));
}

// The first character start at or after `to` when a character starts at
// `from` (from <= to). A byte that is no lead byte ends a character, alone
// or as a trail byte, so one starts after the last such byte below `to`,
// and then one at every second byte. Reads span bytes `from` to `to` - 1.
std::int64_t NextCharStart(
    const ScanSpan& span, std::int64_t from, std::int64_t to, const LeadByteTable& leads)
{
    std::int64_t j = to - 1;
    while (j >= from && leads.IsLeadByte(span.bytes[j - span.start]))
        --j;
    return to + ((to - (j + 1)) & 1);
}

// The forward scan, fed the chunks first to last. Candidates below next_
// are done; the window holds the bytes from next_ - 1 to the next chunk that
// the candidates from next_ on need.
class ForwardScan {
public:
    ForwardScan(const ByteMatcher& matcher, std::int64_t size, std::int64_t from, std::int64_t last,
        std::int32_t before, const StoreMatchSink& sink, std::uint8_t* window)
        : matcher_(matcher)
        , sink_(sink)
        , length_(matcher.Length())
        , size_(size)
        , last_(last)
        , next_(from)
        , nextBefore_(before)
        , pos_(std::max<std::int64_t>(from - 1, 0))
        , window_(window)
        , windowStart_(pos_)
    {
    }

    // The chunk at pos_; false when the scan is over.
    bool Chunk(const std::uint8_t* bytes, std::int64_t count)
    {
        const std::int64_t start = pos_, end = pos_ + count;
        pos_ = end;
        // Candidates with the bytes the word test reads around them inside the chunk.
        const std::int64_t inLo = start == 0 ? 0 : start + 1;
        const std::int64_t inHi = std::min(last_, end == size_ ? end - length_ : end - length_ - 1);
        if (next_ < inLo) {
            // The candidates from next_ to `start` also need bytes of this chunk.
            const std::int64_t take = std::min(count, std::int64_t{ length_ } + 1);
            Copy(window_ + windowLength_, bytes, take);
            windowLength_ += take;
            const std::int64_t known = start + take;
            const std::int64_t limit
                = std::min({ last_, start, known == size_ ? size_ - length_ : known - length_ - 1 });
            if (!Scan({ window_, windowStart_, windowLength_ }, limit))
                return false;
        }
        if (next_ >= inLo && next_ <= inHi && !Scan({ bytes, start, count }, inHi))
            return false;
        if (next_ > last_)
            return false;
        // Keep what the candidates from next_ on need (at most length + 1 bytes).
        const std::int64_t keep = std::max<std::int64_t>(next_ - 1, 0);
        if (keep >= end) {
            windowLength_ = 0;
        } else if (keep >= start) {
            windowLength_ = end - keep;
            Copy(window_, bytes + (keep - start), windowLength_);
        } else {
            // The chunk went into the window whole.
            windowLength_ -= keep - windowStart_;
            Copy(window_, window_ + (keep - windowStart_), windowLength_);
        }
        windowStart_ = keep;
        return true;
    }

    // A run of `count` zero bytes at pos_, in which no match lies
    // (ZerosHoldNoMatch): only the candidates at its two ends are tested,
    // each with the zeros it needs; those between are stepped over.
    bool Zeros(std::int64_t count)
    {
        const std::int64_t edge = length_ + 2;
        if (count <= 2 * edge)
            return ZeroChunks(count);
        if (!ZeroChunks(edge))
            return false;
        // A candidate below `end` - length lies inside the run with the
        // bytes the word test reads on either side of it; the window then
        // holds at most length + 1 bytes, as after a chunk.
        const std::int64_t end = pos_ - edge + count - edge;
        next_ = std::max(next_, end - length_);
        nextBefore_ = ByteMatcher::kByteFromData;
        if (next_ > last_)
            return false;
        windowStart_ = std::max<std::int64_t>(next_ - 1, 0);
        windowLength_ = std::max<std::int64_t>(end - windowStart_, 0);
        std::memset(window_, 0, static_cast<std::size_t>(windowLength_));
        pos_ = end;
        return ZeroChunks(edge);
    }

private:
    bool ZeroChunks(std::int64_t count)
    {
        for (std::int64_t done = 0; done < count;) {
            const std::int64_t n = std::min(count - done, kZeroBlockSize);
            if (!Chunk(ZeroBlock(), n))
                return false;
            done += n;
        }
        return true;
    }

    // Tests the candidates from next_ to `limit` in `span`, which holds their
    // bytes; false when the sink stopped the scan.
    bool Scan(const ScanSpan& span, std::int64_t limit)
    {
        if (next_ > limit)
            return true;
        bool stopped = false;
        auto found = [&](std::int32_t q, std::int32_t* before) {
            const std::int64_t at = span.start + q;
            if (at > limit)
                return std::int32_t{ -1 }; // undecided here, tested again with more bytes
            const std::int64_t allowed = sink_(at, span, before);
            if (allowed < 0) {
                stopped = true;
                return std::int32_t{ -1 };
            }
            next_ = allowed;
            nextBefore_ = *before;
            return allowed > limit ? std::int32_t{ -1 } : static_cast<std::int32_t>(allowed - span.start);
        };
        matcher_.ScanMatches(span.bytes, static_cast<std::int32_t>(span.length),
            static_cast<std::int32_t>(next_ - span.start), nextBefore_, found);
        if (stopped)
            return false;
        if (next_ <= limit) {
            next_
                = matcher_.MultiByte() ? NextCharStart(span, next_, limit + 1, matcher_.Leads()) : limit + 1;
            nextBefore_ = ByteMatcher::kByteFromData;
        }
        return true;
    }

    const ByteMatcher& matcher_;
    const StoreMatchSink& sink_;
    const std::int64_t length_;
    const std::int64_t size_;
    const std::int64_t last_;
    std::int64_t next_; // the lowest candidate not yet tested
    std::int32_t nextBefore_; // the word test's byte before next_, as for ScanMatches
    std::int64_t pos_; // where the next chunk starts
    std::uint8_t* window_;
    std::int64_t windowStart_; // the position of window_[0]
    std::int64_t windowLength_ = 0;
};

// The backward scan, fed the chunks last to first. Candidates above next_
// are done; the window, filled from its end, holds the bytes from the next
// chunk's end that the candidates up to next_ need.
class BackwardScan {
public:
    BackwardScan(const ByteMatcher& matcher, std::int64_t size, std::int64_t from, std::uint8_t* window,
        std::int64_t capacity)
        : matcher_(matcher)
        , length_(matcher.Length())
        , size_(size)
        , next_(from)
        , pos_(std::min(size, from + length_ + 1))
        , windowEnd_(window + capacity)
    {
    }

    std::int64_t Found() const { return found_; }
    // The chunk that ends at pos_; false when the scan is over.
    bool Chunk(const std::uint8_t* bytes, std::int64_t count)
    {
        const std::int64_t start = pos_ - count, end = pos_;
        pos_ = start;
        const std::int64_t inLo = start == 0 ? 0 : start + 1;
        const std::int64_t inHi = end == size_ ? end - length_ : end - length_ - 1;
        if (next_ > inHi) {
            // The candidates from inHi + 1 to next_ also need bytes of this chunk.
            const std::int64_t take = std::min(count, std::int64_t{ length_ } + 1);
            windowLength_ += take;
            Copy(windowEnd_ - windowLength_, bytes + (count - take), take);
            const std::int64_t windowStart = end - take;
            if (!Scan({ windowEnd_ - windowLength_, windowStart, windowLength_ },
                    windowStart == 0 ? 0 : windowStart + 1))
                return false;
        }
        if (next_ >= inLo && next_ <= inHi && !Scan({ bytes, start, count }, inLo))
            return false;
        if (next_ < 0)
            return false;
        // Keep what the candidates up to next_ need (at most length + 1 bytes).
        const std::int64_t keepEnd = std::min(size_, next_ + length_ + 1);
        if (keepEnd <= start) {
            windowLength_ = 0;
        } else if (keepEnd <= end) {
            windowLength_ = keepEnd - start;
            Copy(windowEnd_ - windowLength_, bytes, windowLength_);
        } else {
            // The chunk went into the window whole; it now starts at `start`.
            const std::int64_t drop = start + windowLength_ - keepEnd;
            Copy(windowEnd_ - (windowLength_ - drop), windowEnd_ - windowLength_, windowLength_ - drop);
            windowLength_ -= drop;
        }
        return true;
    }

private:
    // Tests the candidates from next_ down to `limit` in `span`; false when
    // one matches.
    bool Scan(const ScanSpan& span, std::int64_t limit)
    {
        if (next_ < limit)
            return true;
        const std::int32_t q = matcher_.FindBackward(span.bytes, static_cast<std::int32_t>(span.length),
            static_cast<std::int32_t>(next_ - span.start));
        // A match below `limit` is undecided here: its byte before lies outside the span.
        if (q >= 0 && span.start + q >= limit) {
            found_ = span.start + q;
            return false;
        }
        next_ = limit - 1;
        return true;
    }

    const ByteMatcher& matcher_;
    const std::int64_t length_;
    const std::int64_t size_;
    std::int64_t next_; // the highest candidate not yet tested
    std::int64_t pos_; // where the next chunk ends
    std::uint8_t* windowEnd_;
    std::int64_t windowLength_ = 0;
    std::int64_t found_ = -1;
};

// The window for a text of `length` bytes.
OwnedBlock Window(std::int64_t length)
{
    return length <= kMaxStoreText ? AllocateOwnedBlock(2 * (length + 1)) : nullptr;
}
} // namespace

void BlockFree::operator()(std::uint8_t* block) const
{
    FreeBlock(block);
}

OwnedBlock AllocateOwnedBlock(std::int64_t size)
{
    return OwnedBlock(static_cast<std::uint8_t*>(AllocateBlock(static_cast<std::size_t>(size))));
}

bool ScanStoreMatches(const ByteMatcher& matcher, const ByteStore& store, std::int64_t from,
    std::int64_t last, std::int32_t before, const StoreMatchSink& sink, Progress* progress)
{
    const std::int64_t length = matcher.Length();
    const std::int64_t size = store.Size();
    if (length < 1 || from < 0 || last > size - length || from > last)
        return true;
    const OwnedBlock window = Window(length);
    if (!window)
        return false;
    ForwardScan scan(matcher, size, from, last, before, sink, window.get());
    const std::int64_t start = std::max<std::int64_t>(from - 1, 0);
    const std::int64_t end = std::min(size, last + length + 1);
    if (progress)
        progress->Begin(end - start);
    const auto chunk = [&](const std::uint8_t* bytes, std::int64_t count) {
        return Advance(progress, count) && scan.Chunk(bytes, count);
    };
    const bool read = ZerosHoldNoMatch(matcher)
        ? ForEachSlice(store, start, end - start, true, progress, chunk,
            [&](std::int64_t count) { return Advance(progress, count) && scan.Zeros(count); })
        : ForEachSlice(store, start, end - start, true, progress, chunk);
    return read && (!progress || !progress->Stopped());
}

bool FindStoreBackward(const ByteMatcher& matcher, const ByteStore& store, std::int64_t from,
    std::int64_t* found, Progress* progress)
{
    const std::int64_t length = matcher.Length();
    const std::int64_t size = store.Size();
    *found = -1;
    if (length < 1 || from < 0 || size < length)
        return true;
    from = std::min(from, size - length);
    const OwnedBlock window = Window(length);
    if (!window)
        return false;
    BackwardScan scan(matcher, size, from, window.get(), 2 * (length + 1));
    const std::int64_t end = std::min(size, from + length + 1);
    if (progress)
        progress->Begin(end);
    const bool read
        = ForEachSlice(store, 0, end, false, progress, [&](const std::uint8_t* bytes, std::int64_t count) {
              return Advance(progress, count) && scan.Chunk(bytes, count);
          });
    if (!read || (progress && progress->Stopped()))
        return false;
    *found = scan.Found();
    return true;
}
} // namespace tavix
