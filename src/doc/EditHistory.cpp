#include "doc/EditHistory.h"

#include <algorithm>
#include <stdexcept>

bool EditHistory::Reserve(std::size_t count)
{
    try {
        steps.reserve(count);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

bool EditHistory::Reserve()
{
    return Reserve(cursor + 1);
}

void EditHistory::Record(
    const ByteStore& before, const ByteStore& after, const DocChange& change, std::uint64_t run)
{
    if (run != 0 && run == openRun && cursor == steps.size() && cursor > 0 && clean != cursor) {
        EditStep& last = steps.back();
        last.after = after;
        last.change = CombineChanges(last.change, change);
        return;
    }
    steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(cursor), steps.end());
    if (clean != kNoClean && clean > cursor)
        clean = kNoClean;
    // The capacity Reserve made sure of: this cannot throw.
    steps.push_back(EditStep{ before, after, change, run });
    ++cursor;
    openRun = run;
    // Room for the next step now, so that the edit that needs it rarely has
    // to find it; when there is none, that edit's Reserve reports it.
    (void)Reserve(cursor + 1);
}

const EditStep* EditHistory::Undo()
{
    openRun = 0;
    if (!CanUndo())
        return nullptr;
    return &steps[--cursor];
}

const EditStep* EditHistory::Redo()
{
    openRun = 0;
    if (!CanRedo())
        return nullptr;
    return &steps[cursor++];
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
    openRun = 0;
}

DocChange CombineChanges(const DocChange& first, const DocChange& second)
{
    // In the positions between the two changes, [start, end) holds both.
    const std::int64_t start = std::min(first.pos, second.pos);
    const std::int64_t end = std::max(first.pos + first.inserted, second.pos + second.removed);
    const std::int64_t length = end - start;
    return { start, length - first.inserted + first.removed, length - second.removed + second.inserted };
}
