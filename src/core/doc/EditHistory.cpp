/*
 * Keeps undo steps in one vector split by a cursor. Reserve has to succeed before an edit, because
 * Record then appends without allocating; Record also shrinks the step before the newest to its
 * plain bytes when it is small. Undo and Redo therefore either switch to a stored version or
 * replay those bytes through Replace. The clean mark is a cursor position too, so it shifts or is
 * dropped as steps go.
 */
#include "core/doc/EditHistory.h"

#include <unistd.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tavix {
bool EditHistory::Reserve(std::size_t count)
{
    // Geometric growth, so that recording steps one by one stays linear.
    try {
        if (count > steps.capacity())
            steps.reserve(std::max(count, 2 * steps.capacity()));
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

bool EditHistory::Reserve()
{
    // Counted from the cursor, not from the number of steps, because Record erases the redoable
    // ones before it appends.
    return Reserve(cursor + 1);
}

bool EditHistory::Record(
    const ByteStore& before, const ByteStore& after, const DocChange& change, std::uint64_t run)
{
    // A step that ends at the clean version is never extended, or undo could no longer stop there.
    if (run != 0 && run == openRun && cursor == steps.size() && cursor > 0 && clean != cursor) {
        EditStep& last = steps.back();
        last.after = after;
        last.change = CombineChanges(last.change, change);
        return true;
    }
    steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(cursor), steps.end());
    if (clean != kNoClean && clean > cursor)
        clean = kNoClean;
    // The capacity Reserve made sure of: this cannot throw.
    steps.push_back(EditStep{ before, after, change, run, false, {} });
    ++cursor;
    if (cursor >= 2)
        Compact(steps[cursor - 2]);
    openRun = run;
    // Room for the next step now, so that the edit that needs it rarely has
    // to find it; when there is none, that edit's Reserve reports it.
    (void)Reserve(cursor + 1);
    return false;
}

std::size_t EditHistory::TrimTo(std::int64_t bound, const ByteStore& present)
{
    std::size_t dropped = 0;
    while (cursor > 1 && present.AddedMemory() > bound) {
        steps.erase(steps.begin());
        --cursor;
        // Positions move down with the erased step: clean 3 becomes 2, while clean 0 lay before
        // that step and can't be reached any more.
        if (clean != kNoClean)
            clean = clean == 0 ? kNoClean : clean - 1;
        ++dropped;
    }
    return dropped;
}

std::int64_t HistoryMemoryBound()
{
    // sysconf gives -1 when it cannot tell; the bound is then so large that TrimTo drops nothing.
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long size = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || size <= 0)
        return std::numeric_limits<std::int64_t>::max();
    return std::int64_t{ pages } * size / 4;
}

EditHistory::Move EditHistory::Undo(ByteStore& bytes, DocChange& change)
{
    openRun = 0;
    if (!CanUndo())
        return Move::Nothing;
    const EditStep& step = steps[cursor - 1];
    change = Reversed(step.change);
    if (!step.compact)
        bytes = step.before;
    else if (!bytes.Replace(change.pos, change.removed, step.bytes.data(), change.inserted))
        return Move::NoMemory;
    // Moved only after the bytes changed, so a failed Replace leaves the step undoable.
    --cursor;
    return Move::Done;
}

EditHistory::Move EditHistory::Redo(ByteStore& bytes, DocChange& change)
{
    openRun = 0;
    if (!CanRedo())
        return Move::Nothing;
    const EditStep& step = steps[cursor];
    change = step.change;
    // With 2 bytes removed and 3 inserted, the inserted ones start at index 2 of the step's bytes.
    if (!step.compact)
        bytes = step.after;
    else if (!bytes.Replace(change.pos, change.removed, step.bytes.data() + change.removed, change.inserted))
        return Move::NoMemory;
    ++cursor;
    return Move::Done;
}

void EditHistory::Compact(EditStep& step)
{
    // Larger steps keep their versions: copying their bytes would cost more
    // than the nodes.
    constexpr std::int64_t kCompactBytes = 4096;
    const DocChange& c = step.change;
    if (step.compact || c.removed + c.inserted > kCompactBytes)
        return;
    try {
        step.bytes.resize(static_cast<std::size_t>(c.removed + c.inserted));
    } catch (const std::bad_alloc&) {
        return;
    }
    if (!step.before.Read(c.pos, c.removed, step.bytes.data())
        || !step.after.Read(c.pos, c.inserted, step.bytes.data() + c.removed)) {
        step.bytes.clear();
        return;
    }
    // The versions are let go only once both reads succeeded; until then they alone can restore
    // the bytes.
    step.before = ByteStore();
    step.after = ByteStore();
    step.compact = true;
}

void EditHistory::MarkClean()
{
    clean = cursor;
    openRun = 0;
}

void EditHistory::Clear()
{
    decltype(steps)().swap(steps); // the room too
    (void)Reserve(1);
    cursor = 0;
    clean = 0;
    // lastRun is kept, so keys handed out earlier stay unique.
    openRun = 0;
}

DocChange CombineChanges(const DocChange& first, const DocChange& second)
{
    // In the positions between the two changes, [start, end) holds both.
    const std::int64_t start = std::min(first.pos, second.pos);
    const std::int64_t end = std::max(first.pos + first.inserted, second.pos + second.removed);
    const std::int64_t length = end - start;
    // For {10, 2, 5} then {12, 6, 1}, the stretch is [10, 18), length 8: 8 - 5 + 2 = 5 removed and
    // 8 - 6 + 1 = 3 inserted.
    return { start, length - first.inserted + first.removed, length - second.removed + second.inserted };
}
} // namespace tavix
