/*
 * Moves bookmarks and marked ranges along with the bytes and keeps a history of steps beside the
 * document's. Follow runs each change through Apply and stores with it the Moves that the reversed
 * change alone could not restore. Undo and Redo both go through Revert, which answers a fresh
 * Moves for the opposite direction, so a part holds what the next crossing of the cursor needs.
 * Range ids index info_, and the listing methods read its slots unchecked, so every span in
 * ranges_ must have its slot filled.
 */
#include "core/bookmarks/DocMarks.h"

#include <algorithm>

#include "core/doc/EditHistory.h"

namespace tavix {
bool DocMarks::ChangeBookmarks(const std::function<bool(BookmarkList&)>& change)
{
    if (!change(bookmarks_))
        return false;
    ++bookmarkGeneration_;
    return true;
}

void DocMarks::SetSlot(std::uint32_t id, RangeInfo info)
{
    // Growing to at least double keeps ids handed out in turn from resizing each time: id 8 with 8
    // slots gives 16.
    if (id >= info_.size())
        info_.resize(std::max<std::size_t>(id + 1, 2 * info_.size()));
    info_[id] = std::move(info);
}

const RangeInfo* DocMarks::Info(std::uint32_t id) const
{
    return id < info_.size() && info_[id] ? &*info_[id] : nullptr;
}

std::uint32_t DocMarks::AddRange(std::int64_t begin, std::int64_t end, RangeInfo info)
{
    const std::uint32_t id = ++lastId_;
    ranges_.Insert({ id, begin, end });
    SetSlot(id, std::move(info));
    return id;
}

bool DocMarks::RemoveRange(const MarkSpan& span)
{
    // The span must carry the range's present begin, or nothing is removed. The removal is not
    // recorded as a step, so Undo does not bring the range back.
    if (!ranges_.Erase(span.id, span.begin))
        return false;
    info_[span.id].reset();
    return true;
}

bool DocMarks::SetInfo(std::uint32_t id, RangeInfo info)
{
    if (!Info(id))
        return false;
    info_[id] = std::move(info);
    return true;
}

std::vector<MarkedRange> DocMarks::AllRanges() const
{
    std::vector<MarkedRange> all;
    all.reserve(ranges_.Size());
    for (const MarkSpan& s : ranges_.All())
        all.push_back({ s, *info_[s.id] });
    return all;
}

std::vector<MarkedRange> DocMarks::RangesAt(std::int64_t pos) const
{
    std::vector<MarkedRange> at;
    ranges_.ForOverlapping(pos, pos + 1, [&](const MarkSpan& s) { at.push_back({ s, *info_[s.id] }); });
    std::reverse(at.begin(), at.end());
    return at;
}

std::int32_t DocMarks::Add(const BookmarkList& bookmarks, std::vector<MarkedRange> ranges)
{
    std::int32_t refused = 0;
    ChangeBookmarks([&](BookmarkList& list) {
        for (std::int32_t i = 0; i < bookmarks.bookmarkCount; ++i) {
            const Bookmark& b = bookmarks.bookmarks[static_cast<std::size_t>(i)];
            // With the largest size passed, no offset is refused for lying past the end of the
            // document.
            if (AddBookmark(list, b.offset, b.name, INT64_MAX) != 0)
                ++refused;
        }
        return true;
    });
    // A set that already holds ranges takes the new ones singly; an empty one is filled by a
    // single Assign below.
    if (!ranges_.Empty()) {
        for (MarkedRange& r : ranges)
            AddRange(r.span.begin, r.span.end, std::move(r.info));
        return refused;
    }
    std::vector<MarkSpan> spans;
    spans.reserve(ranges.size());
    info_.reserve(lastId_ + ranges.size() + 1);
    for (MarkedRange& r : ranges) {
        r.span.id = ++lastId_;
        spans.push_back(r.span);
        SetSlot(r.span.id, std::move(r.info));
    }
    ranges_.Assign(std::move(spans));
    return refused;
}

DocMarks::Moves DocMarks::Apply(const MarkChange& change)
{
    Moves moves;
    moves.bookmarkGeneration = bookmarkGeneration_;
    const MarkChange back = Reversed(change);
    for (std::int32_t i = 0; i < bookmarks_.bookmarkCount; ++i) {
        std::int64_t& offset = bookmarks_.bookmarks[static_cast<std::size_t>(i)].offset;
        const std::int64_t now = MapStart(offset, change);
        // Recorded only when mapping forward and back misses the old offset, as for positions
        // gathered at a removal.
        if (MapStart(now, back) != offset)
            moves.bookmarks.push_back({ i, offset });
        offset = now;
    }
    if (ranges_.Empty())
        return moves;
    ranges_.Follow(change, moves.spans);
    for (const MovedSpan& m : moves.spans) {
        if (m.now)
            continue;
        // The span has left the set, so its info moves into the record, from which Revert refills
        // the slot under the same id.
        moves.goneInfo.emplace_back(m.was.id, std::move(*info_[m.was.id]));
        info_[m.was.id].reset();
    }
    return moves;
}

DocMarks::Moves DocMarks::Revert(const MarkChange& change, Moves moves)
{
    // The spans the change moved come out first, so that the reversed
    // change moves only those it can; a span removed since is left out.
    std::erase_if(
        moves.spans, [&](const MovedSpan& m) { return m.now && !ranges_.Erase(m.was.id, m.now->begin); });
    Moves taken = Apply(Reversed(change));
    // Inserted after Apply, so the reversed change does not move these old positions again.
    for (const MovedSpan& m : moves.spans)
        ranges_.Insert(m.was);
    for (auto& [id, info] : moves.goneInfo)
        SetSlot(id, std::move(info));
    // After an edit of the list a recorded index may mean another bookmark, so the offsets stay
    // where the reversed change put them.
    if (moves.bookmarkGeneration == bookmarkGeneration_)
        for (const BookmarkMove& b : moves.bookmarks)
            bookmarks_.bookmarks[static_cast<std::size_t>(b.index)].offset = b.was;
    return taken;
}

void DocMarks::Follow(const DocChange& change, bool joinsLast, std::shared_ptr<const ChangeParts> parts)
{
    Part part{ change, std::move(parts), {} };
    part.moves = Apply(part.Change());
    // Joining needs a last step with nothing undone after it; otherwise a new step begins.
    if (joinsLast && cursor_ > 0 && cursor_ == steps_.size()) {
        Part& last = steps_.back().back();
        // Without marks nothing needs putting back: a run of keystrokes
        // keeps one part, as the document's history keeps one step.
        if (Empty() && last.moves.spans.empty() && last.moves.bookmarks.empty() && !last.parts && !part.parts)
            last.change = CombineChanges(last.change, change);
        else
            steps_.back().push_back(std::move(part));
        return;
    }
    // A new step discards the undone steps beyond the cursor.
    steps_.resize(cursor_);
    steps_.emplace_back();
    steps_.back().push_back(std::move(part));
    ++cursor_;
}

void DocMarks::Undo()
{
    if (cursor_ == 0)
        return;
    std::vector<Part>& step = steps_[--cursor_];
    // The latest part goes first, because each part's positions are those left by the part before
    // it.
    for (auto part = step.rbegin(); part != step.rend(); ++part)
        part->moves = Revert(part->Change(), std::move(part->moves));
}

void DocMarks::Redo()
{
    if (cursor_ == steps_.size())
        return;
    // The stored moves now belong to the reversed change; Revert reverses it once more and so
    // applies the original.
    for (Part& part : steps_[cursor_++])
        part.moves = Revert(Reversed(part.Change()), std::move(part.moves));
}

void DocMarks::DropOldest(std::size_t count)
{
    // Only steps before the cursor are dropped: with the cursor at 2, a count of 5 removes two and
    // leaves it at 0.
    count = std::min(count, cursor_);
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(count));
    cursor_ -= count;
}

void DocMarks::ForgetHistory()
{
    steps_.clear();
    cursor_ = 0;
}
} // namespace tavix
