/*
 * Summarizes slices one after another, either by passing the whole range to CountSlices or by
 * building a histogram from a short stretch of each slice. In the sampled path each slice gets a
 * fresh histogram, and its summary is delivered before the next slice is read.
 */
#include "core/overview/SliceScan.h"

#include <algorithm>
#include <memory>

#include "core/doc/SequentialRead.h"
#include "core/overview/SliceCounts.h"

namespace tavix {
SampleRange SampleOf(const SliceLayout& layout, std::int64_t slice)
{
    const std::int64_t length = layout.Length(slice);
    const std::int64_t count = std::min(length, kSampleBytes);
    // Centred in the slice: 4096 bytes starting at 8192 are sampled from 8192 + 3072 / 2 = 9728.
    return { layout.Start(slice) + (length - count) / 2, count };
}

bool ScanSlices(const ByteStore& bytes, const SliceLayout& layout, std::int64_t first, std::int64_t last,
    bool exact, const std::atomic<bool>& cancel,
    const std::function<void(std::int64_t slice, const SliceSummary& summary)>& deliver)
{
    if (exact) {
        bool unreadable = false;
        return CountSlices(
            bytes, layout, first, last, nullptr, nullptr, cancel, deliver, nullptr, unreadable);
    }
    std::unique_ptr<std::uint8_t[]> buffer;
    for (std::int64_t slice = first; slice < last; ++slice) {
        if (cancel.load(std::memory_order_relaxed))
            return false;
        const SampleRange range = SampleOf(layout, slice);
        ByteHistogram histogram;
        const bool read = ReadSequential(
            bytes, range.pos, range.count, buffer, [&](const std::uint8_t* run, std::size_t n) {
                histogram.Add(run, n);
                return !cancel.load(std::memory_order_relaxed);
            });
        // Checked before `read` is used: a read stopped by cancel must not be delivered as
        // Unreadable.
        if (cancel.load(std::memory_order_relaxed))
            return false;
        deliver(slice, read ? Summarize(histogram, false) : SliceSummary{ SliceKind::Unreadable, 0, false });
    }
    return true;
}
} // namespace tavix
