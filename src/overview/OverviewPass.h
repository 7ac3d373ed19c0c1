#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/overview/SliceLayout.h"
#include "core/overview/SliceSummary.h"

namespace tavix {
class ByteStore;
class PassInbox;

using SliceBatch = std::vector<std::pair<std::int64_t, SliceSummary>>;

// Takes a batch of pass `pass` on the model's thread; `done` after the
// pass's last slice.
using SliceDelivery = std::function<void(std::uint64_t pass, const SliceBatch& batch, bool done)>;

// Starts pass `pass` over slices [first, last) of `layout` over `bytes` on
// the program's thread pool: first their samples, in up to kSampleParts
// parts at once, then, once all are in, every byte, slice by slice in
// order. The results go in batches through `inbox` to `deliver`; the pass
// stops when `cancel` is set.
constexpr int kSampleParts = 4;
void StartOverviewPass(const ByteStore& bytes, const SliceLayout& layout, std::int64_t first,
    std::int64_t last, const std::shared_ptr<std::atomic<bool>>& cancel,
    const std::shared_ptr<PassInbox>& inbox, const SliceDelivery& deliver, std::uint64_t pass);
} // namespace tavix
