#include "overview/OverviewPass.h"

#include <QThreadPool>

#include <algorithm>
#include <chrono>

#include "core/doc/ByteStore.h"
#include "core/overview/SliceScan.h"
#include "overview/PassInbox.h"

namespace tavix {
namespace {
// How often a pass hands its results on at most.
constexpr auto kBatchInterval = std::chrono::milliseconds(40);
// Fewer slices than this are sampled in one part.
constexpr std::int64_t kSlicesPerPart = 256;

// What the parts of one pass share.
struct Pass {
    ByteStore bytes;
    SliceLayout layout;
    std::int64_t first, last;
    std::shared_ptr<std::atomic<bool>> cancel;
    std::shared_ptr<PassInbox> inbox;
    SliceDelivery deliver; // called on the model's thread only
    std::uint64_t id;
};

void Send(const Pass& pass, SliceBatch batch, bool done)
{
    pass.inbox->Post(
        [deliver = pass.deliver, id = pass.id, batch = std::move(batch), done] { deliver(id, batch, done); });
}

// Scans slices [first, last) of the pass, handing the results on in
// batches; the last batch is posted with `done`. False when cancelled.
bool Scan(const Pass& pass, std::int64_t first, std::int64_t last, bool exact, bool done)
{
    SliceBatch batch;
    auto sent = std::chrono::steady_clock::now();
    const auto deliver = [&](std::int64_t slice, const SliceSummary& summary) {
        batch.emplace_back(slice, summary);
        const auto now = std::chrono::steady_clock::now();
        if (now - sent >= kBatchInterval) {
            Send(pass, std::exchange(batch, {}), false);
            sent = now;
        }
    };
    if (!ScanSlices(pass.bytes, pass.layout, first, last, exact, *pass.cancel, deliver))
        return false;
    Send(pass, std::move(batch), done);
    return true;
}
} // namespace

void StartOverviewPass(const ByteStore& bytes, const SliceLayout& layout, std::int64_t first,
    std::int64_t last, const std::shared_ptr<std::atomic<bool>>& cancel,
    const std::shared_ptr<PassInbox>& inbox, const SliceDelivery& deliver, std::uint64_t id)
{
    const auto pass
        = std::make_shared<const Pass>(Pass{ bytes, layout, first, last, cancel, inbox, deliver, id });
    // The samples in parts side by side, so that the strip fills at once;
    // the last part to finish goes on with the exact count.
    const auto parts
        = static_cast<int>(std::clamp<std::int64_t>((last - first) / kSlicesPerPart, 1, kSampleParts));
    auto sampling = std::make_shared<std::atomic<int>>(parts); // parts still sampling
    for (int k = 0; k < parts; ++k) {
        const std::int64_t a = first + (last - first) * k / parts;
        const std::int64_t b = first + (last - first) * (k + 1) / parts;
        QThreadPool::globalInstance()->start([pass, sampling, a, b] {
            if (!Scan(*pass, a, b, false, false) || --*sampling > 0)
                return;
            Scan(*pass, pass->first, pass->last, true, true);
        });
    }
}
} // namespace tavix
