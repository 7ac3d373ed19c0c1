#include "core/doc/ChangedBytes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavix {
namespace {
// Zero pieces name no bytes of their own: they are never kept as such.
bool HasIdentity(const Piece& piece)
{
    return piece.Kind() != SourceKind::Zeros;
}

std::uint64_t SourceOf(const Piece& piece)
{
    return std::uint64_t{ static_cast<std::uint8_t>(piece.Kind()) } << 32 | piece.Index();
}

// Bytes compared at a time where new bytes stand in for saved ones.
constexpr std::int64_t kCompareBlock = 4096;
} // namespace

SavedVersion::Index SavedVersion::IndexOf(const ByteStore& version)
{
    Index index;
    version.ForEachPieceFrom(0, true, [&](std::int64_t start, const Piece& piece) {
        if (HasIdentity(piece))
            index.push_back({ SourceOf(piece), piece.Offset(), piece.length, start });
        return true;
    });
    std::sort(index.begin(), index.end(), [](const Entry& a, const Entry& b) {
        return a.source != b.source ? a.source < b.source : a.offset < b.offset;
    });
    return index;
}

SavedVersion::SavedVersion(const ByteStore& saved)
    : saved_(saved)
    , index_(IndexOf(saved))
{
}

SavedVersion::SavedVersion(const ByteStore& saved, const ByteStore& sameBytes)
    : saved_(saved)
    , index_(IndexOf(saved))
    , sameBytes_(sameBytes)
    , sameBytesIndex_(IndexOf(sameBytes))
{
}

const SavedVersion::Index* SavedVersion::IndexFor(const ByteStore& present) const
{
    // Pieces of other sources name other bytes, whatever their offsets.
    if (present.SharesSources(saved_))
        return &index_;
    if (sameBytes_.Size() == saved_.Size() && present.SharesSources(sameBytes_))
        return &sameBytesIndex_;
    return nullptr;
}

template <class Fn>
void SavedVersion::KeptParts(const Index* found, std::int64_t start, const Piece& piece, Fn&& fn)
{
    if (!found || !HasIdentity(piece))
        return;
    const Index& index = *found;
    const std::uint64_t source = SourceOf(piece);
    const std::int64_t offset = piece.Offset();
    const std::int64_t end = offset + piece.length;
    auto it = std::partition_point(index.begin(), index.end(),
        [&](const Entry& e) { return e.source < source || (e.source == source && e.offset <= offset); });
    if (it != index.begin())
        --it;
    std::int64_t covered = offset; // parts never overlap
    for (; it != index.end() && it->source == source && it->offset < end; ++it) {
        const std::int64_t from = std::max(covered, it->offset);
        const std::int64_t to = std::min(end, it->offset + it->length);
        if (from >= to)
            continue;
        fn(start + (from - offset), start + (to - offset), it->savedPos + (from - it->offset));
        covered = to;
    }
}

bool SavedVersion::GapRuns(const ByteStore& present, std::int64_t begin, std::int64_t end,
    std::int64_t savedPos, std::int64_t replaced, std::int64_t from, std::int64_t to,
    const std::function<bool(const ChangedRun&)>& fn) const
{
    const std::int64_t overEnd = begin + std::min(end - begin, std::max<std::int64_t>(replaced, 0));
    // Overwritten bytes that equal the saved ones (an undo that wrote them
    // back) are no change.
    std::optional<ChangedRun> open;
    std::array<std::uint8_t, kCompareBlock> now{};
    std::array<std::uint8_t, kCompareBlock> was{};
    for (std::int64_t pos = std::max(begin, from); pos < std::min(overEnd, to);) {
        const std::int64_t n = std::min({ kCompareBlock, overEnd - pos, to - pos });
        const bool read
            = present.Read(pos, n, now.data()) && saved_.Read(savedPos + (pos - begin), n, was.data());
        for (std::int64_t i = 0; i < n; ++i) {
            if (read && now[static_cast<std::size_t>(i)] == was[static_cast<std::size_t>(i)]) {
                if (open && !fn(*std::exchange(open, std::nullopt)))
                    return false;
            } else if (open) {
                open->end = pos + i + 1;
            } else {
                open = ChangedRun{ pos + i, pos + i + 1, ChangedRun::Kind::Overwritten };
            }
        }
        pos += n;
    }
    if (open && !fn(*open))
        return false;
    const std::int64_t insertedFrom = std::max(overEnd, from);
    const std::int64_t insertedTo = std::min(end, to);
    return insertedFrom >= insertedTo || fn({ insertedFrom, insertedTo, ChangedRun::Kind::Inserted });
}

void SavedVersion::Runs(const ByteStore& present, std::int64_t from, std::int64_t to,
    const std::function<bool(const ChangedRun&)>& fn, std::uint64_t version) const
{
    from = std::max<std::int64_t>(from, 0);
    to = std::min(to, present.Size());
    if (from >= to || present.SameVersion(saved_))
        return;
    const Index* index = IndexFor(present);
    // Nothing kept (a new document, bytes of other sources): all is one gap,
    // told without walking its pieces.
    if (!index || index->empty())
        return (void)GapRuns(present, 0, present.Size(), 0, saved_.Size(), from, to, fn);
    if (version != 0 && knownGap_ && knownGap_->version == version) {
        const Gap& g = knownGap_->gap;
        if (g.begin <= from && to <= g.end)
            return (void)GapRuns(present, g.begin, g.end, g.savedPos, g.replaced, from, to, fn);
    }
    // A gap that holds the whole window is kept for the next window.
    const auto gapRuns = [&](const Gap& g) {
        if (version != 0 && g.begin <= from && to <= g.end)
            knownGap_ = KnownGap{ version, g };
        return GapRuns(present, g.begin, g.end, g.savedPos, g.replaced, from, to, fn);
    };
    // Start after the last kept byte before `from`, knowing where it was saved.
    std::int64_t gapBegin = 0;
    std::int64_t savedEnd = 0;
    if (from > 0) {
        bool found = false;
        present.ForEachPieceFrom(from - 1, false, [&](std::int64_t start, const Piece& piece) {
            KeptParts(index, start, piece, [&](std::int64_t b, std::int64_t e, std::int64_t s) {
                if (b >= from)
                    return;
                found = true;
                gapBegin = std::min(e, from);
                savedEnd = s + (gapBegin - b);
            });
            return !found;
        });
    }
    bool going = true;
    present.ForEachPieceFrom(gapBegin, true, [&](std::int64_t start, const Piece& piece) {
        KeptParts(index, start, piece, [&](std::int64_t b, std::int64_t e, std::int64_t s) {
            if (!going || gapBegin >= to || e <= gapBegin)
                return;
            if (b < gapBegin) { // the part the walk starts inside
                s += gapBegin - b;
                b = gapBegin;
            }
            if (b > gapBegin)
                going = gapRuns({ gapBegin, b, savedEnd, s - savedEnd });
            savedEnd = s + (e - b);
            gapBegin = e;
        });
        // A gap open at `to` runs on to the next kept part, which says how
        // many saved bytes it stands for.
        return going && gapBegin < to;
    });
    if (going && gapBegin < to)
        (void)gapRuns({ gapBegin, present.Size(), savedEnd, saved_.Size() - savedEnd });
}

std::optional<std::int64_t> SavedVersion::Next(const ByteStore& present, std::int64_t pos) const
{
    std::optional<std::int64_t> found;
    std::int64_t skipTo = -1; // the end of the stretch at `pos`
    Runs(present, pos, present.Size(), [&](const ChangedRun& run) {
        if (run.begin == pos || run.begin == skipTo) {
            skipTo = run.end;
            return true;
        }
        found = run.begin;
        return false;
    });
    return found;
}

std::optional<std::int64_t> SavedVersion::Previous(const ByteStore& present, std::int64_t pos) const
{
    // Windows that double back from `pos` until one holds a stretch's start.
    pos = std::min(pos, present.Size());
    for (std::int64_t window = 64 * 1024; pos > 0; window *= 2) {
        const std::int64_t from = std::max<std::int64_t>(0, pos - window);
        std::optional<std::int64_t> start;
        std::int64_t lastEnd = -1;
        Runs(present, from, pos, [&](const ChangedRun& run) {
            if (run.begin != lastEnd)
                start = run.begin;
            lastEnd = run.end;
            return true;
        });
        if (start && (*start > from || from == 0))
            return start;
        if (from == 0)
            return std::nullopt;
    }
    return std::nullopt;
}
} // namespace tavix
