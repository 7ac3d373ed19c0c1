/*
 * Marks the slices in which a match of the pattern starts, in one pass over the store. The scan
 * calls back at a match, and the callback marks its slice and sends the scan on to the next one,
 * so a slice full of matches costs one hit. The cancel flag reaches the scan through a Progress
 * whose Step refuses to go on.
 */
#include "core/overview/HitSlices.h"

#include <algorithm>

#include "core/base/Progress.h"
#include "core/doc/ByteStore.h"
#include "core/search/StoreScan.h"

namespace tavix {
namespace {
// Stops the scan once the pass is cancelled.
class CancelProgress : public Progress {
public:
    explicit CancelProgress(const std::atomic<bool>& cancel)
        : cancel(cancel)
    {
    }

protected:
    bool Step(std::int64_t, std::int64_t) override { return !cancel.load(std::memory_order_relaxed); }

private:
    const std::atomic<bool>& cancel;
};
} // namespace

bool FindHitSlices(const ByteStore& bytes, const SliceLayout& layout, std::int64_t first, std::int64_t last,
    const SearchPattern& pattern, const std::atomic<bool>& cancel, std::vector<std::uint8_t>& hits)
{
    if (hits.size() != static_cast<std::size_t>(layout.count))
        hits.assign(static_cast<std::size_t>(layout.count), 0);
    first = std::clamp<std::int64_t>(first, 0, layout.count);
    last = std::clamp<std::int64_t>(last, first, layout.count);
    // Only the asked range is cleared; entries of other slices keep their earlier results.
    std::fill(hits.begin() + first, hits.begin() + last, std::uint8_t{ 0 });
    const std::int64_t length = pattern.Length();
    // The start alone must lie in the range; the match may run on into later slices. With 1,024
    // bytes and a pattern of 4, the last start is 1020.
    const std::int64_t lastStart = std::min(layout.Start(last) - 1, bytes.Size() - length);
    if (length == 0 || length > bytes.Size() || first == last || layout.Start(first) > lastStart)
        return true;
    if (length > kMaxStoreText)
        return false;
    const ByteMatcher matcher = pattern.Matcher();
    CancelProgress progress(cancel);
    progress.Begin(bytes.Size());
    auto next = [&](std::int64_t q, const ScanSpan&, std::int32_t*) -> std::int64_t {
        const std::int64_t slice = layout.SliceOf(q);
        hits[static_cast<std::size_t>(slice)] = 1;
        // One hit is enough for a slice.
        return slice + 1 < last ? layout.Start(slice + 1) : -1;
    };
    // A cancel set as the scan ended still makes the result false.
    return ScanStoreMatches(
               matcher, bytes, layout.Start(first), lastStart, ByteMatcher::kByteFromData, next, &progress)
        && !cancel.load();
}
} // namespace tavix
