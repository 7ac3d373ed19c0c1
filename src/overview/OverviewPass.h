#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/overview/SliceLayout.h"
#include "core/overview/SliceSummary.h"

namespace tavix {
class ByteStore;
class OverviewModel;

using SliceBatch = std::vector<std::pair<std::int64_t, SliceSummary>>;

// Where the passes on worker threads post their batches: the model, until
// it closes the inbox. The lock makes sure that no batch is posted to a
// model being destroyed; one posted before waits in the model's queue and
// goes with it.
class OverviewInbox {
public:
    explicit OverviewInbox(OverviewModel* model)
        : model(model)
    {
    }
    void Close();
    // Hands `batch` of pass `pass` to the model's thread; `done` after the
    // pass's last slice.
    void Post(std::uint64_t pass, SliceBatch batch, bool done);

private:
    std::mutex mutex;
    OverviewModel* model;
};

// Starts pass `pass` over slices [first, last) of `layout` over `bytes` on
// the program's thread pool: first their samples, in up to kSampleParts
// parts at once, then, once all are in, every byte, slice by slice in
// order. The results go to `inbox` in batches; the pass stops when
// `cancel` is set.
constexpr int kSampleParts = 4;
void StartOverviewPass(const ByteStore& bytes, const SliceLayout& layout, std::int64_t first,
    std::int64_t last, const std::shared_ptr<std::atomic<bool>>& cancel,
    const std::shared_ptr<OverviewInbox>& inbox, std::uint64_t pass);
} // namespace tavix
