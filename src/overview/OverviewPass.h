#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/doc/ByteStore.h"
#include "core/overview/EditMap.h"
#include "core/overview/SliceCounts.h"
#include "core/overview/SliceLayout.h"
#include "core/overview/SliceSummary.h"

namespace tavix {
class PassInbox;

using SliceBatch = std::vector<std::pair<std::int64_t, SliceSummary>>;

// What one pass of the overview counts.
struct PassRequest {
    ByteStore bytes; // the version counted
    SliceLayout layout;
    std::int64_t sampleFirst = 0, sampleLast = 0; // the slices sampled first
    std::int64_t exactFirst = 0, exactLast = 0; // then counted exactly
    // The counts of an earlier version and the edits made since, to count
    // from; none, or a lost map, reads every byte.
    std::shared_ptr<const SliceCounts> kept;
    EditMap sinceKept;
    // Whether the pass keeps the counts of `bytes` for the next one (it
    // then counts every slice exactly).
    bool keepCounts = false;
};

// Takes a batch of pass `pass` on the model's thread. `done` comes with the
// pass's last slice, and with it the counts it kept, if any.
using SliceDelivery = std::function<void(
    std::uint64_t pass, const SliceBatch& batch, bool done, std::shared_ptr<const SliceCounts> counts)>;

// Starts pass `pass` of `request` on the program's thread pool: first the
// samples, in up to kSampleParts parts at once, then, once all are in, the
// exact count, slice by slice in order. The results go in batches through
// `inbox` to `deliver`; the pass stops when `cancel` is set.
constexpr int kSampleParts = 4;
void StartOverviewPass(PassRequest request, const std::shared_ptr<std::atomic<bool>>& cancel,
    const std::shared_ptr<PassInbox>& inbox, const SliceDelivery& deliver, std::uint64_t pass);
} // namespace tavix
