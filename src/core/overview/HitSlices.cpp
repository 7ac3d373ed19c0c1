#include "core/overview/HitSlices.h"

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

bool FindHitSlices(const ByteStore& bytes, const SliceLayout& layout, const SearchPattern& pattern,
    const std::atomic<bool>& cancel, std::vector<std::uint8_t>& hits)
{
    hits.assign(static_cast<std::size_t>(layout.count), 0);
    const std::int64_t length = pattern.Length();
    if (length == 0 || length > bytes.Size())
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
        return slice + 1 < layout.count ? layout.Start(slice + 1) : -1;
    };
    return ScanStoreMatches(
               matcher, bytes, 0, bytes.Size() - length, ByteMatcher::kByteFromData, next, &progress)
        && !cancel.load();
}
} // namespace tavix
