#include "overview/OverviewModel.h"

#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "core/doc/ByteStore.h"
#include "core/overview/SliceScan.h"
#include "doc/BynexDoc.h"

namespace tavix {
namespace {
// How long changes must pause before a pass counts them.
constexpr int kRestartDelayMs = 150;
// How often a pass hands its results to the model at most.
constexpr auto kBatchInterval = std::chrono::milliseconds(40);
} // namespace

// Where a pass on a worker thread posts its batches: the model, until it
// goes. The lock makes sure no batch is posted to a model being destroyed.
class OverviewInbox {
public:
    explicit OverviewInbox(OverviewModel* model)
        : model(model)
    {
    }
    void Close()
    {
        std::lock_guard lock(mutex);
        model = nullptr;
    }
    void Post(std::uint64_t pass, std::vector<std::pair<std::int64_t, SliceSummary>> batch, bool done)
    {
        std::lock_guard lock(mutex);
        if (!model)
            return;
        OverviewModel* to = model;
        QMetaObject::invokeMethod(
            to, [to, pass, batch = std::move(batch), done] { to->Receive(pass, batch, done); },
            Qt::QueuedConnection);
    }

private:
    std::mutex mutex;
    OverviewModel* model;
};

OverviewModel* OverviewModel::Of(CBynexDoc* document)
{
    if (auto* model = document->findChild<OverviewModel*>(QString(), Qt::FindDirectChildrenOnly))
        return model;
    return new OverviewModel(document);
}

OverviewModel::OverviewModel(CBynexDoc* document)
    : QObject(document)
    , document(document)
    , inbox(std::make_shared<OverviewInbox>(this))
{
    restart.setSingleShot(true);
    restart.setInterval(kRestartDelayMs);
    connect(&restart, &QTimer::timeout, this, &OverviewModel::Start);
    connect(document, &CBynexDoc::bytesChanged, this,
        [this](const DocChange& change, QObject*) { OnBytesChanged(change); });
    layout = SliceLayoutFor(document->Size());
    slices.assign(static_cast<std::size_t>(layout.count), SliceSummary{});
    dirtyLast = layout.count;
    Start();
}

OverviewModel::~OverviewModel()
{
    inbox->Close();
    Cancel();
}

bool OverviewModel::Filled() const
{
    return std::none_of(
        slices.begin(), slices.end(), [](const SliceSummary& s) { return s.kind == SliceKind::Pending; });
}

bool OverviewModel::Exact() const
{
    return !running && dirtyFirst >= dirtyLast
        && std::all_of(slices.begin(), slices.end(), [](const SliceSummary& s) { return s.exact; });
}

void OverviewModel::Cancel()
{
    if (cancel)
        cancel->store(true);
    cancel.reset();
    running = false;
    ++pass;
}

void OverviewModel::OnBytesChanged(const DocChange& change)
{
    Cancel();
    const SliceLayout before = layout;
    layout = SliceLayoutFor(document->Size());
    if (!(layout == before)) {
        // Until they are counted again, the slices show what lay at their
        // start before: a change moves a picture little.
        std::vector<SliceSummary> kept(static_cast<std::size_t>(layout.count));
        for (std::int64_t i = 0; i < layout.count; ++i) {
            const std::int64_t old = layout.Start(i) / before.sliceSize;
            if (old < before.count)
                kept[static_cast<std::size_t>(i)] = slices[static_cast<std::size_t>(old)];
            kept[static_cast<std::size_t>(i)].exact = false;
        }
        slices = std::move(kept);
    }
    // The slices of the changed bytes; after a change of the size, every
    // slice from there on holds other bytes.
    std::int64_t first = layout.SliceOf(change.pos);
    std::int64_t last = layout.count;
    if (layout.sliceSize != before.sliceSize)
        first = 0;
    else if (!change.SizeChanged())
        last = std::min(
            layout.count, layout.SliceOf(change.pos + std::max<std::int64_t>(change.inserted, 1) - 1) + 1);
    if (dirtyFirst < dirtyLast && layout.sliceSize == before.sliceSize) {
        first = std::min(first, dirtyFirst);
        last = std::max(last, std::min(dirtyLast, layout.count));
    }
    dirtyFirst = std::min(first, layout.count);
    dirtyLast = last;
    emit slicesChanged();
    restart.start();
}

void OverviewModel::Start()
{
    Cancel();
    if (dirtyFirst >= dirtyLast) {
        emit slicesChanged();
        return;
    }
    cancel = std::make_shared<std::atomic<bool>>(false);
    running = true;
    const std::uint64_t id = pass;
    // A version of the bytes is a value: the pass reads this one whatever
    // happens to the document meanwhile.
    QThreadPool::globalInstance()->start([bytes = document->Data(), layout = layout, first = dirtyFirst,
                                             last = dirtyLast, cancel = cancel, inbox = inbox, id] {
        std::vector<std::pair<std::int64_t, SliceSummary>> batch;
        auto sent = std::chrono::steady_clock::now();
        const auto deliver = [&](std::int64_t slice, const SliceSummary& summary) {
            batch.emplace_back(slice, summary);
            const auto now = std::chrono::steady_clock::now();
            if (now - sent >= kBatchInterval) {
                inbox->Post(id, std::exchange(batch, {}), false);
                sent = now;
            }
        };
        if (!ScanSlices(bytes, layout, first, last, false, *cancel, deliver))
            return;
        // The strip fills as soon as the samples are in.
        inbox->Post(id, std::exchange(batch, {}), false);
        if (ScanSlices(bytes, layout, first, last, true, *cancel, deliver))
            inbox->Post(id, std::move(batch), true);
    });
}

void OverviewModel::Receive(
    std::uint64_t from, const std::vector<std::pair<std::int64_t, SliceSummary>>& batch, bool done)
{
    if (from != pass)
        return;
    for (const auto& [slice, summary] : batch) {
        if (slice >= layout.count)
            continue;
        slices[static_cast<std::size_t>(slice)] = summary;
        // Exact results come in order: the slices before are done.
        if (summary.exact)
            dirtyFirst = std::max(dirtyFirst, slice + 1);
    }
    if (done) {
        running = false;
        cancel.reset();
        dirtyFirst = dirtyLast = 0;
    }
    emit slicesChanged();
}
} // namespace tavix
