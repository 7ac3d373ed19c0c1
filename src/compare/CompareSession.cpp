/*
 * Runs a compare on a worker thread and keeps its list of differences in step with edits. The
 * worker reads its own copies of the two byte stores and reaches the session through queued calls,
 * so the list and the other state change on the session's thread alone. A generation number ties
 * each queued call to the run that sent it, and whatever ends a run early goes through Stop first.
 * An edit is either patched into the list on the spot or cuts the list and starts a new run from a
 * point that is still known to be good.
 */
#include "compare/CompareSession.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <utility>

#include "core/app/SettingsRecord.h"
#include "core/compare/CompareAligned.h"
#include "core/compare/CompareBytes.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "platform/Text.h"

namespace tavix {
namespace {
// As the end of a range, this stands for the end of the document, whatever its size.
constexpr std::int64_t kWhole = std::numeric_limits<std::int64_t>::max();

// Gathers a compare's differences on the worker and posts them to the
// session: the first at once, then at most every 50 ms or 64 Ki of them.
class PostingSink : public CompareSink {
public:
    template <class Post>
    explicit PostingSink(Post post)
        : post_(std::move(post))
    {
    }
    bool Found(const Difference* batch, std::size_t count, std::int64_t doneA, std::int64_t) override
    {
        held_.insert(held_.end(), batch, batch + count);
        const auto now = std::chrono::steady_clock::now();
        if ((!posted_ && !held_.empty()) || held_.size() >= (std::size_t{ 64 } << 10)
            || now - last_ >= std::chrono::milliseconds(50))
            Flush(doneA);
        return true;
    }
    // Posts even when nothing is held, so that progress still moves through long equal stretches.
    // The clear after the move puts the vector back into a known empty state.
    void Flush(std::int64_t doneA)
    {
        posted_ = posted_ || !held_.empty();
        post_(std::move(held_), doneA);
        held_.clear();
        last_ = std::chrono::steady_clock::now();
    }

private:
    std::function<void(std::vector<Difference>, std::int64_t)> post_;
    std::vector<Difference> held_;
    bool posted_ = false;
    std::chrono::steady_clock::time_point last_{};
};
} // namespace

CompareSession::CompareSession(CBynexDoc* a, CBynexDoc* b, const SettingsRecord& settings, QObject* parent)
    : QObject(parent)
    , a_(a)
    , b_(b)
    , settings_(settings)
{
    a->Highlights().Add(sideA_, kComparePriority);
    b->Highlights().Add(sideB_, kComparePriority);
    connect(a, &CBynexDoc::bytesChanged, this, [this](const DocChange& c) { OnChanged(false, c); });
    connect(b, &CBynexDoc::bytesChanged, this, [this](const DocChange& c) { OnChanged(true, c); });
    Start(0, 0);
}

// The worker uses this object, so it is joined before anything else goes. A document that is
// already gone has left its pointer null and is skipped.
CompareSession::~CompareSession()
{
    Stop();
    for (const auto& [doc, side] : { std::pair{ a_, &sideA_ }, std::pair{ b_, &sideB_ } })
        if (doc) {
            doc->Highlights().Remove(*side);
            doc->HighlightsChanged(0, kWhole);
        }
}

void CompareSession::Start(std::int64_t fromA, std::int64_t fromB)
{
    // Assigning to a thread that is still joinable would end the program, so the old worker is
    // joined first.
    Stop();
    if (!a_ || !b_)
        return;
    endMessage_.clear();
    running_ = true;
    doneA_ = fromA;
    cancel_ = false;
    const std::uint64_t generation = ++generation_;
    // The versions of this moment: the worker reads them whatever the documents do.
    ByteStore a = a_->Data(), b = b_->Data();
    // Copied, like the stores, so that the worker does not read a member this thread may change.
    const bool aligned = aligned_;
    worker_ = std::thread([this, a, b, aligned, fromA, fromB, generation] {
        PostingSink sink([this, generation](std::vector<Difference> batch, std::int64_t doneA) {
            QMetaObject::invokeMethod(
                this,
                [this, generation, batch = std::move(batch), doneA] { OnBatch(generation, batch, doneA); },
                Qt::QueuedConnection);
        });
        const CompareOutcome outcome = aligned ? CompareAligned(a, b, fromA, fromB, sink, &cancel_)
                                               : CompareBytes(a, b, fromA, sink, &cancel_);
        // After an early end 0 is posted, which OnBatch ignores because it keeps the larger value;
        // the last differences held still arrive.
        sink.Flush(outcome.end == CompareEnd::Done ? a.Size() : 0);
        QMetaObject::invokeMethod(
            this, [this, generation, outcome] { OnEnd(generation, outcome); }, Qt::QueuedConnection);
    });
}

// The join comes before the new generation, so whatever the worker queued up to its end is stale
// afterwards. The first run is generation 2, as Start stops (1) and then counts up (2); the next
// Stop makes it 3, and calls tagged 2 are dropped.
void CompareSession::Stop()
{
    cancel_ = true;
    if (worker_.joinable())
        worker_.join();
    ++generation_;
    running_ = false;
}

void CompareSession::Cancel()
{
    if (!running_)
        return;
    // This makes the worker's own OnEnd stale, so the message and the signal have to come from
    // here.
    Stop();
    endMessage_ = Text(IDS_COMPARE_CANCELLED);
    emit ended();
}

CBynexDoc* CompareSession::Document(bool sideB) const
{
    return sideB ? b_.data() : a_.data();
}

double CompareSession::Done() const
{
    const std::int64_t size = a_ ? a_->Size() : 0;
    // An empty or closed A counts as finished, which also avoids a division by zero; 300 of 1200
    // bytes give 0.25.
    return size > 0 ? static_cast<double>(doneA_) / static_cast<double>(size) : 1.0;
}

void CompareSession::SetAligned(bool aligned)
{
    if (aligned == aligned_)
        return;
    Stop();
    aligned_ = aligned;
    list_.Clear();
    Recolour();
    emit listReset();
    Start(0, 0);
}

void CompareSession::OnBatch(
    std::uint64_t generation, const std::vector<Difference>& batch, std::int64_t doneA)
{
    if (generation != generation_)
        return;
    list_.Append(batch.data(), batch.size());
    doneA_ = std::max(doneA_, doneA);
    if (!batch.empty() && a_ && b_) {
        // One range from the first difference to the end of the last covers the batch, which
        // relies on differences coming in ascending order.
        a_->HighlightsChanged(batch.front().offsetA, batch.back().offsetA + batch.back().lengthA);
        b_->HighlightsChanged(batch.front().offsetB, batch.back().offsetB + batch.back().lengthB);
    }
    emit progressed();
}

void CompareSession::OnEnd(std::uint64_t generation, CompareOutcome outcome)
{
    if (generation != generation_)
        return;
    // Queuing this call is the worker's last act, so the join hardly waits.
    if (worker_.joinable())
        worker_.join();
    running_ = false;
    switch (outcome.end) {
    case CompareEnd::Done: doneA_ = a_ ? a_->Size() : 0; break;
    case CompareEnd::Stopped: endMessage_ = Text(IDS_COMPARE_CANCELLED); break;
    case CompareEnd::NoMemory: endMessage_ = Text(IDS_COMPARE_NO_MEMORY); break;
    case CompareEnd::ReadFailed: {
        CBynexDoc* doc = outcome.failedInB ? b_ : a_;
        endMessage_
            = Text(IDS_COMPARE_READ_FAILED)
                  .arg(doc ? doc->GetTitle() : QString(), QString::number(outcome.failedAt, 16).toUpper());
        break;
    }
    }
    emit ended();
}

bool CompareSession::CompareAround(const DocChange& change)
{
    // Up to this many bytes changed are compared again on this thread.
    constexpr std::int64_t kAround = std::int64_t{ 1 } << 20;
    // The tail of the list must be complete for a patch to be right, so a compare that runs or
    // ended early rules it out; so does a change of size, which shifts what follows.
    if (aligned_ || running_ || !endMessage_.isEmpty() || change.SizeChanged() || change.inserted > kAround
        || !a_ || !b_)
        return false;
    const std::int64_t common = std::min(a_->Size(), b_->Size());
    const std::int64_t lo = std::min(change.pos, common);
    const std::int64_t hi = std::min(change.pos + change.inserted, common);
    // The differences that hold or touch the changed bytes are found again
    // with them, as they may join or part; the tail stays as it is.
    const std::int64_t first = list_.FirstEndingAfter(lo - 1, false);
    std::int64_t last = first;
    // With an edit of 20 to 24, a difference ending at 20 and one of 3 bytes at 24 both touch it.
    // If the first starts at 18, the range compared again grows to 18 to 27. A difference that
    // starts at the end of the shorter document is left alone.
    while (last < list_.Count() && list_.At(last).offsetA <= hi && list_.At(last).offsetA < common)
        ++last;
    std::int64_t begin = lo, end = hi;
    if (first < last) {
        begin = std::min(begin, list_.At(first).offsetA);
        end = std::max(end, list_.At(last - 1).offsetA + list_.At(last - 1).lengthA);
    }
    class Kept : public CompareSink {
    public:
        bool Found(const Difference* batch, std::size_t count, std::int64_t, std::int64_t) override
        {
            all.insert(all.end(), batch, batch + count);
            return true;
        }
        std::vector<Difference> all;
    } kept;
    // The list is not touched until this succeeds; on failure OnChanged falls back to a new run.
    if (CompareBytes(a_->Data(), b_->Data(), begin, kept, nullptr, end).end != CompareEnd::Done)
        return false;
    list_.Replace(first, last, kept.all);
    a_->HighlightsChanged(begin, end);
    b_->HighlightsChanged(begin, end);
    emit listReset();
    return true;
}

void CompareSession::OnChanged(bool sideB, const DocChange& change)
{
    if (CompareAround(change))
        return;
    Stop();
    // What ends before the edited place stays; the rest is found again.
    const std::int64_t keep = list_.FirstEndingAfter(change.pos - 1, sideB);
    std::int64_t fromA = 0, fromB = 0;
    if (aligned_) {
        // The two sides can be shifted against each other, so the run resumes right after the last
        // kept difference, where both offsets are known: 4 bytes at A 100 facing none at B 100
        // resume at A 104 and B 100.
        if (keep > 0) {
            const Difference& last = list_.At(keep - 1);
            fromA = last.offsetA + last.lengthA;
            fromB = last.offsetB + last.lengthB;
        }
    } else {
        // Nor past where a compare that had not got there yet was.
        fromA = std::min(change.pos, doneA_);
        // Read before the list is cut. With an edit at 50 and a dropped difference starting at 46,
        // both sides restart at 46, so that its beginning is not lost.
        if (keep < list_.Count())
            fromA = std::min(fromA, list_.At(keep).offsetA);
        fromB = fromA;
    }
    list_.Truncate(keep);
    Recolour();
    emit listReset();
    Start(fromA, fromB);
}

void CompareSession::Recolour()
{
    if (a_)
        a_->HighlightsChanged(0, kWhole);
    if (b_)
        b_->HighlightsChanged(0, kWhole);
}

void CompareSession::Side::Collect(std::int64_t begin, std::int64_t end, std::vector<Highlight>& out) const
{
    const DifferenceList& list = session_.list_;
    const SettingsRecord& s = session_.settings_;
    for (std::int64_t k = list.FirstEndingAfter(begin, sideB_); k < list.Count(); ++k) {
        const Difference& d = list.At(k);
        const std::int64_t from = sideB_ ? d.offsetB : d.offsetA;
        const std::int64_t length = sideB_ ? d.lengthB : d.lengthA;
        // The list is in ascending order, so nothing after this one can reach into the range.
        if (from >= end)
            break;
        // This side has no bytes for the difference; it is coloured in the other document.
        if (length == 0)
            continue;
        const DifferenceKind kind = KindOf(d);
        const ColorRef colour = kind == DifferenceKind::Changed ? s.compareChangedColor
            : kind == DifferenceKind::Inserted                  ? s.compareInsertedColor
                                                                : s.compareRemovedColor;
        out.push_back({ from, from + length, colour, std::nullopt });
    }
}
} // namespace tavix
