#include "overview/OverviewHits.h"

#include <QThreadPool>

#include "core/doc/ByteStore.h"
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
    connect(document, &CBynexDoc::bytesChanged, this, [this] {
        if (!pattern)
            return;
        Cancel();
        restart.start();
    });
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
    QThreadPool::globalInstance()->start(
        [bytes = document->Data(), pattern = *pattern, cancel = cancel, inbox = inbox, id, this] {
            const SliceLayout found = SliceLayoutFor(bytes.Size());
            std::vector<std::uint8_t> marks;
            if (!FindHitSlices(bytes, found, pattern, *cancel, marks)) {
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
                layout = found;
                hits = marks;
                emit hitsChanged();
            });
        });
}
} // namespace tavix
