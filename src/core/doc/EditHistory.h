#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "core/base/Allocation.h"
#include "core/doc/ByteStore.h"
#include "core/doc/DocChange.h"

namespace tavix {
// Storage for the steps from the data allocator, so that a test can make it
// fail; a failure throws, and Reserve catches it.
template <class T> struct StepAllocator {
    using value_type = T;
    StepAllocator() = default;
    template <class U> StepAllocator(const StepAllocator<U>&) noexcept { }
    T* allocate(std::size_t n)
    {
        void* block = n <= static_cast<std::size_t>(-1) / sizeof(T) ? AllocateBlock(n * sizeof(T)) : nullptr;
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* p, std::size_t) noexcept { FreeBlock(p); }
    template <class U> bool operator==(const StepAllocator<U>&) const noexcept { return true; }
};

// One recorded change and the stretch it covers. The latest step, and one
// too large to copy, keeps the versions of the bytes on either side of it,
// so that undoing it only switches versions; an older small step keeps just
// the bytes it removed and inserted, for a tree version costs a path of
// nodes.
struct EditStep {
    ByteStore before;
    ByteStore after;
    DocChange change;
    std::uint64_t run = 0; // the typing run the step belongs to, 0 for none
    bool compact = false;
    // A compact step's bytes: the removed ones, then the inserted ones.
    std::vector<std::uint8_t, StepAllocator<std::uint8_t>> bytes;
};

// The undo history of one document: its steps, the cursor between the ones
// that can be undone and the ones that can be redone, and the place of the
// version last saved or loaded (the clean one).
class EditHistory {
public:
    // Makes sure the next Record cannot fail for memory; false when it would.
    // Record and Clear make that room ahead where they can, so that an edit
    // seldom allocates here.
    [[nodiscard]] bool Reserve();
    // Records the change from `before` to `after` after the cursor, dropping
    // the steps that could have been redone. A change of typing run `run`
    // (not 0) that follows one of the same run while that run is open
    // extends its step instead, and answers true. Call Reserve first; Record
    // itself never fails.
    bool Record(const ByteStore& before, const ByteStore& after, const DocChange& change, std::uint64_t run);

    bool CanUndo() const { return cursor > 0; }
    bool CanRedo() const { return cursor < steps.size(); }
    // Undo makes `bytes`, the present version, the one before the step under
    // the cursor, and sets `change` to what that did; Redo goes forward.
    // Either ends the open typing run. On NoMemory nothing changed.
    enum class Move { Done, Nothing, NoMemory };
    Move Undo(ByteStore& bytes, DocChange& change);
    Move Redo(ByteStore& bytes, DocChange& change);

    // The present version is the clean one; it ends the open typing run so
    // that the clean version stays one the history can return to.
    void MarkClean();
    bool IsClean() const { return clean == cursor; }
    // Forgets every step and frees their room; the present version is the
    // clean one.
    void Clear();

    // A new typing run's key, never 0 and never used before in this history.
    std::uint64_t NewRun() { return ++lastRun; }

    std::size_t StepCount() const { return steps.size(); }

    // Keeps the memory the bytes of the edits take (the add buffer
    // `present` shares with every version) within `bound` bytes where
    // letting go of old versions can: drops the oldest steps while it is
    // more, the newest one always kept. The present bytes are never touched.
    // Returns how many steps were dropped; a dropped clean version is gone.
    std::size_t TrimTo(std::int64_t bound, const ByteStore& present);

private:
    static constexpr std::size_t kNoClean = static_cast<std::size_t>(-1);

    std::vector<EditStep, StepAllocator<EditStep>> steps;
    std::size_t cursor = 0; // steps before it are done
    std::size_t clean = 0; // cursor of the clean version, kNoClean when dropped
    std::uint64_t openRun = 0;
    std::uint64_t lastRun = 0;

    bool Reserve(std::size_t count);
    // Keeps only the bytes of a small step, when there is memory for them.
    static void Compact(EditStep& step);
};

// The memory the bytes of one document's edits may take before its oldest
// undo steps are let go: a quarter of the machine's physical memory.
std::int64_t HistoryMemoryBound();

// The one stretch that covers `first` followed by `second` (given in the
// positions after `first`), as a change of the bytes before `first`.
DocChange CombineChanges(const DocChange& first, const DocChange& second);

// The change that takes the bytes back: what `change` inserted gives way to
// what it removed.
inline DocChange Reversed(const DocChange& change)
{
    return { change.pos, change.inserted, change.removed };
}
} // namespace tavix
