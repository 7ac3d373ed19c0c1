#include "overview/OverviewHits.h"

#include <QThreadPool>

#include <algorithm>

#include "core/doc/ByteStore.h"
#include "core/doc/DocChange.h"
#include "core/overview/HitSlices.h"
#include "doc/BynexDoc.h"
#include "overview/PassInbox.h"

namespace tavix {
namespace {
// How long changes must pause before the hits are looked for again.
constexpr int kRestartDelayMs = 300;

bool SamePattern(const SearchPattern& a, const SearchPattern& b)
{
    return a.bytes == b.bytes && a.mask == b.mask && a.matchCase == b.matchCase && a.wholeWord == b.wholeWord
        && a.leads == b.leads;
}
} // namespace

OverviewHits::OverviewHits(CBynexDoc* document, QObject* parent)
    : QObject(parent)
    , document(document)
    , inbox(std::make_shared<PassInbox>(this))
{
    restart.setSingleShot(true);
    restart.setInterval(kRestartDelayMs);
    connect(&restart, &QTimer::timeout, this, &OverviewHits::Start);
    connect(document, &CBynexDoc::bytesChanged, this,
        [this](const DocChange& change) { OnBytesChanged(change); });
}

void OverviewHits::OnBytesChanged(const DocChange& change)
{
    if (!pattern)
        return;
    Cancel();
    // Bytes changed in place: the slices where a match that reaches into
    // them starts. Otherwise every slice from there on moved.
    const SliceLayout now = SliceLayoutFor(document->Size());
    std::int64_t first = 0;
    std::int64_t last = now.count;
    if (now == layout && !change.SizeChanged()) {
        first = now.SliceOf(std::max<std::int64_t>(0, change.pos - (pattern->Length() - 1)));
        last = now.SliceOf(change.pos + std::max<std::int64_t>(change.inserted, 1) - 1) + 1;
    }
    if (dirtyFirst < dirtyLast) {
        first = std::min(first, dirtyFirst);
        last = std::max(last, dirtyLast);
    }
    dirtyFirst = first;
    dirtyLast = last;
    restart.start();
}

OverviewHits::~OverviewHits()
{
    inbox->Close();
    Cancel();
}

void OverviewHits::Search(const SearchPattern& next)
{
    if (pattern && SamePattern(*pattern, next) && !restart.isActive())
        return;
    pattern = next;
    dirtyFirst = 0;
    dirtyLast = kMaxSlices;
    Start();
}

void OverviewHits::Cancel()
{
    if (cancel)
        cancel->store(true);
    cancel.reset();
    ++pass;
}

void OverviewHits::Start()
{
    Cancel();
    restart.stop();
    cancel = std::make_shared<std::atomic<bool>>(false);
    const std::uint64_t id = pass;
    // The hits of the slices not searched again stay; with other slices,
    // every slice is searched.
    const SliceLayout now = SliceLayoutFor(document->Size());
    std::vector<std::uint8_t> base = now == layout ? hits : std::vector<std::uint8_t>{};
    const std::int64_t first = base.empty() ? 0 : dirtyFirst;
    const std::int64_t last = base.empty() ? now.count : dirtyLast;
    QThreadPool::globalInstance()->start(
        [bytes = document->Data(), pattern = *pattern, cancel = cancel, inbox = inbox, id, this, found = now,
            first, last, marks = std::move(base)]() mutable {
            if (!FindHitSlices(bytes, found, first, last, pattern, *cancel, marks)) {
                if (cancel->load())
                    return;
                // A pass that could not be made shows no hits.
                marks.assign(static_cast<std::size_t>(found.count), 0);
            }
            // `this` is used on its own thread only, while the inbox is open.
            inbox->Post([this, id, found, marks = std::move(marks)] {
                if (id != pass)
                    return;
                this->cancel.reset();
                dirtyFirst = dirtyLast = 0;
                layout = found;
                hits = marks;
                emit hitsChanged();
            });
        });
}
} // namespace tavix
