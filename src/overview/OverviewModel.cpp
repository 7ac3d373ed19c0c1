#include "overview/OverviewModel.h"

#include <algorithm>

#include "core/doc/ByteStore.h"
#include "doc/BynexDoc.h"
#include "overview/OverviewPass.h"

namespace tavix {
namespace {
// How long changes must pause before a pass counts them.
constexpr int kRestartDelayMs = 150;
} // namespace

OverviewModel* OverviewModel::Of(CBynexDoc* document)
{
    if (auto* model = document->findChild<OverviewModel*>(QString(), Qt::FindDirectChildrenOnly))
        return model;
    return new OverviewModel(document);
}

OverviewModel::OverviewModel(CBynexDoc* document)
    : QObject(document)
    , document(document)
    , inbox(std::make_shared<PassInbox>(this))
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
    sinceKept.Apply(change);
    sincePass.Apply(change);
    const SliceLayout before = layout;
    layout = SliceLayoutFor(document->Size());
    // The strip changes only when the slices do; their summaries come with
    // the pass.
    const bool resliced = layout.sliceSize != before.sliceSize || layout.count != before.count;
    if (resliced) {
        // Until they are counted again, the slices show what lay at their
        // start before: a change moves a picture little.
        std::vector<SliceSummary> shown(static_cast<std::size_t>(layout.count));
        for (std::int64_t i = 0; i < layout.count; ++i) {
            const std::int64_t old = layout.Start(i) / before.sliceSize;
            if (old < before.count)
                shown[static_cast<std::size_t>(i)] = slices[static_cast<std::size_t>(old)];
            shown[static_cast<std::size_t>(i)].exact = false;
        }
        slices = std::move(shown);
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
    if (resliced)
        emit slicesChanged();
    // A change after a pause is counted at once; one of a series (typing)
    // once the series pauses.
    if (sinceChange.isValid() && sinceChange.elapsed() < kRestartDelayMs)
        restart.start();
    else
        Start();
    sinceChange.start();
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
    // A version of the bytes is a value: the pass reads this one whatever
    // happens to the document meanwhile.
    PassRequest request;
    request.bytes = document->Data();
    request.layout = layout;
    request.sampleFirst = dirtyFirst;
    request.sampleLast = dirtyLast;
    // With counts kept, every slice is counted from them: those the changes
    // did not touch cost next to nothing, and the counts stay whole.
    request.keepCounts = KeepsCounts(layout);
    request.exactFirst = request.keepCounts ? 0 : dirtyFirst;
    request.exactLast = request.keepCounts ? layout.count : dirtyLast;
    if (request.keepCounts) {
        request.kept = kept;
        request.sinceKept = sinceKept;
    }
    sincePass = EditMap(document->Size());
    StartOverviewPass(
        std::move(request), cancel, inbox,
        [this](std::uint64_t from, const SliceBatch& batch, bool done,
            std::shared_ptr<const SliceCounts> counts) { Receive(from, batch, done, std::move(counts)); },
        pass);
}

void OverviewModel::Receive(
    std::uint64_t from, const SliceBatch& batch, bool done, std::shared_ptr<const SliceCounts> counts)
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
    if (done && counts) {
        kept = std::move(counts);
        sinceKept = sincePass;
    }
    if (done) {
        running = false;
        cancel.reset();
        dirtyFirst = dirtyLast = 0;
    }
    emit slicesChanged();
}
} // namespace tavix
