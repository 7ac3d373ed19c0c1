/*
 * Summarizes slices from exact byte counts, taking them from an earlier version's kept counts
 * where that saves reading. CountSlices follows the edit map through each slice: new bytes are
 * read from the present store, copied stretches go to Counter::FromBasis. Two histograms gather
 * the parts, and their difference is the slice's count. Without usable kept counts, every byte is
 * read.
 */
#include "core/overview/SliceCounts.h"

#include <algorithm>

#include "core/doc/SequentialRead.h"

namespace tavix {
namespace {
struct Counter {
    const std::atomic<bool>& cancel;
    // One buffer serves all the reads of a CountSlices call.
    std::unique_ptr<std::uint8_t[]> buffer;

    // Adds bytes [pos, pos + count) of `bytes` to `h`.
    bool Read(const ByteStore& bytes, std::int64_t pos, std::int64_t count, ByteHistogram& h)
    {
        return ReadSequential(bytes, pos, count, buffer, [&](const std::uint8_t* run, std::size_t n) {
            h.Add(run, n);
            return !cancel.load(std::memory_order_relaxed);
        });
    }

    // Adds basis bytes [pos, pos + count) to `plus`, from the kept counts
    // where that reads less: a part of a basis slice is its counts less the
    // rest of it, counted into `minus`.
    bool FromBasis(const SliceCounts& kept, std::int64_t pos, std::int64_t count, ByteHistogram& plus,
        ByteHistogram& minus)
    {
        const SliceLayout& l = kept.layout;
        for (std::int64_t at = pos; at < pos + count;) {
            const std::int64_t slice = l.SliceOf(at);
            const std::int64_t start = l.Start(slice);
            const std::int64_t end = start + l.Length(slice);
            const std::int64_t to = std::min(pos + count, end);
            // In a basis slice of 16,384 bytes, a part of 8,192 or less is read directly. For a
            // part of 12,000 the whole slice's counts are added and only the other 4,384 bytes are
            // read, into `minus`.
            if (to - at <= (end - start) / 2) {
                if (!Read(kept.basis, at, to - at, plus))
                    return false;
            } else {
                const SliceHistogram& c = kept.counts[static_cast<std::size_t>(slice)];
                for (int v = 0; v < 256; ++v)
                    plus.counts[v] += c[v];
                if (!Read(kept.basis, start, at - start, minus) || !Read(kept.basis, to, end - to, minus))
                    return false;
            }
            at = to;
        }
        return true;
    }
};
} // namespace

bool KeepsCounts(const SliceLayout& layout)
{
    // A slice of 2^32 equal bytes would need a count one above what 32 bits hold.
    return layout.sliceSize >= kKeptSliceMin && layout.sliceSize < (std::int64_t{ 1 } << 32);
}

bool CountSlices(const ByteStore& present, const SliceLayout& layout, std::int64_t first, std::int64_t last,
    const SliceCounts* kept, const EditMap* map, const std::atomic<bool>& cancel,
    const std::function<void(std::int64_t slice, const SliceSummary& summary)>& deliver,
    std::vector<SliceHistogram>* counts, bool& unreadable)
{
    unreadable = false;
    // The map must describe exactly this version, so a size that differs rules out reuse.
    const bool reuse = kept && map && !map->Lost() && map->Size() == present.Size();
    Counter counter{ cancel, nullptr };
    for (std::int64_t slice = first; slice < last; ++slice) {
        if (cancel.load(std::memory_order_relaxed))
            return false;
        const std::int64_t pos = layout.Start(slice);
        const std::int64_t count = layout.Length(slice);
        ByteHistogram plus;
        ByteHistogram minus;
        bool read = true;
        if (reuse) {
            std::int64_t at = pos;
            map->ForEachPart(pos, count, [&](std::int64_t basisPos, std::int64_t length) {
                // After a failed read the remaining parts are passed over, as the slice is already
                // Unreadable.
                if (read)
                    read = basisPos < 0 ? counter.Read(present, at, length, plus)
                                        : counter.FromBasis(*kept, basisPos, length, plus, minus);
                at += length;
            });
        } else {
            read = counter.Read(present, pos, count, plus);
        }
        // A cancel also makes Read fail, so it is checked before a failure is taken for unreadable
        // bytes.
        if (cancel.load(std::memory_order_relaxed))
            return false;
        // Bytes in `minus` were all added with their whole slice, so no count drops below zero.
        for (int v = 0; v < 256; ++v)
            plus.counts[v] -= minus.counts[v];
        if (counts) {
            SliceHistogram& c = (*counts)[static_cast<std::size_t>(slice)];
            for (int v = 0; v < 256; ++v)
                c[v] = static_cast<std::uint32_t>(plus.counts[v]);
        }
        unreadable = unreadable || !read;
        deliver(slice, read ? Summarize(plus, true) : SliceSummary{ SliceKind::Unreadable, 0, true });
    }
    return true;
}
} // namespace tavix
