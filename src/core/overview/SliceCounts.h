#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/commands/ByteHistogram.h"
#include "core/doc/ByteStore.h"
#include "core/overview/EditMap.h"
#include "core/overview/SliceLayout.h"
#include "core/overview/SliceSummary.h"

namespace tavix {
// The exact counts of every slice of one version of a document, kept so
// that the slices of a later version can be counted from them, reading only
// the bytes around the edits made since (an EditMap says where they are).
using SliceHistogram = std::array<std::uint32_t, 256>;
struct SliceCounts {
    ByteStore basis; // the version counted
    SliceLayout layout; // its slices
    std::vector<SliceHistogram> counts;
};

// Counts are kept for slices of at least this many bytes (documents of 32
// MiB on): a smaller document is counted anew at little cost, and the
// counts, 4 MiB at most for 4,096 slices, take an eighth of the document at
// most. Slices of 2^32 bytes or more (documents of 16 TiB on)
// would overflow the counters: they are counted anew too.
constexpr std::int64_t kKeptSliceMin = std::int64_t{ 16 } << 10;
bool KeepsCounts(const SliceLayout& layout);

// Summarizes slices [first, last) of `layout` over `present` from every
// byte, in order, and hands each to deliver(slice, summary). With `kept`
// (and `map` from its basis to `present`, not lost), the stretches that are
// copies of the basis are counted from its counts: a stretch that covers a
// basis slice only in part reads the smaller of that part and the rest of
// the slice. With `counts` (one entry per slice of `layout`), each slice's
// histogram is stored there too. A slice whose bytes cannot be read is
// Unreadable, and the scan goes on (its counts are then not to be kept).
// False at once when `cancel` is set; `unreadable` tells whether a slice was.
bool CountSlices(const ByteStore& present, const SliceLayout& layout, std::int64_t first, std::int64_t last,
    const SliceCounts* kept, const EditMap* map, const std::atomic<bool>& cancel,
    const std::function<void(std::int64_t slice, const SliceSummary& summary)>& deliver,
    std::vector<SliceHistogram>* counts, bool& unreadable);
} // namespace tavix
