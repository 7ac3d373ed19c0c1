#include "overview/OverviewPass.h"

#include <QThreadPool>

#include <algorithm>
#include <chrono>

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
    PassRequest request;
    std::shared_ptr<std::atomic<bool>> cancel;
    std::shared_ptr<PassInbox> inbox;
    SliceDelivery deliver; // called on the model's thread only
    std::uint64_t id;
};

// Collects a pass's results and hands them on in batches.
class Batches {
public:
    explicit Batches(const Pass& pass)
        : pass(pass)
    {
    }
    void Add(std::int64_t slice, const SliceSummary& summary)
    {
        batch.emplace_back(slice, summary);
        const auto now = std::chrono::steady_clock::now();
        if (now - sent >= kBatchInterval) {
            Send(false, nullptr);
            sent = now;
        }
    }
    void Send(bool done, std::shared_ptr<const SliceCounts> counts)
    {
        pass.inbox->Post([deliver = pass.deliver, id = pass.id, batch = std::exchange(batch, {}), done,
                             counts = std::move(counts)] { deliver(id, batch, done, counts); });
    }

private:
    const Pass& pass;
    SliceBatch batch;
    std::chrono::steady_clock::time_point sent = std::chrono::steady_clock::now();
};

bool Sample(const Pass& pass, std::int64_t first, std::int64_t last)
{
    Batches batches(pass);
    const PassRequest& r = pass.request;
    if (!ScanSlices(r.bytes, r.layout, first, last, false, *pass.cancel,
            [&](std::int64_t slice, const SliceSummary& s) { batches.Add(slice, s); }))
        return false;
    batches.Send(false, nullptr);
    return true;
}

void CountExactly(const Pass& pass)
{
    Batches batches(pass);
    const PassRequest& r = pass.request;
    std::vector<SliceHistogram> counts;
    if (r.keepCounts)
        counts.resize(static_cast<std::size_t>(r.layout.count));
    bool unreadable = false;
    if (!CountSlices(
            r.bytes, r.layout, r.exactFirst, r.exactLast, r.kept.get(), &r.sinceKept, *pass.cancel,
            [&](std::int64_t slice, const SliceSummary& s) { batches.Add(slice, s); },
            r.keepCounts ? &counts : nullptr, unreadable))
        return;
    // Counts with unreadable slices among them are no basis for later ones.
    std::shared_ptr<const SliceCounts> kept;
    if (r.keepCounts && !unreadable)
        kept = std::make_shared<const SliceCounts>(SliceCounts{ r.bytes, r.layout, std::move(counts) });
    batches.Send(true, std::move(kept));
}
} // namespace

void StartOverviewPass(PassRequest request, const std::shared_ptr<std::atomic<bool>>& cancel,
    const std::shared_ptr<PassInbox>& inbox, const SliceDelivery& deliver, std::uint64_t id)
{
    const std::int64_t first = request.sampleFirst;
    const std::int64_t last = request.sampleLast;
    const auto pass = std::make_shared<const Pass>(Pass{ std::move(request), cancel, inbox, deliver, id });
    // The samples in parts side by side, so that the strip fills at once;
    // the last part to finish goes on with the exact count.
    const auto parts
        = static_cast<int>(std::clamp<std::int64_t>((last - first) / kSlicesPerPart, 1, kSampleParts));
    auto sampling = std::make_shared<std::atomic<int>>(parts); // parts still sampling
    for (int k = 0; k < parts; ++k) {
        const std::int64_t a = first + (last - first) * k / parts;
        const std::int64_t b = first + (last - first) * (k + 1) / parts;
        QThreadPool::globalInstance()->start([pass, sampling, a, b] {
            if (Sample(*pass, a, b) && --*sampling == 0)
                CountExactly(*pass);
        });
    }
}
} // namespace tavix
