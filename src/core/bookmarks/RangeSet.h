#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/bookmarks/MarkMapping.h"

namespace tavix {
// A marked range's place: bytes [begin, end) of the document, never empty.
struct MarkSpan {
    std::uint32_t id = 0;
    std::int64_t begin = 0;
    std::int64_t end = 0;

    bool operator==(const MarkSpan&) const = default;
};

// A span an edit moved so that undoing the edit cannot tell where it was
// (its ends were inside the bytes replaced), or removed: `was` is where it
// was before, `now` where it is after, nothing when the edit left it empty.
struct MovedSpan {
    MarkSpan was;
    std::optional<MarkSpan> now;
};

// The places of many marked ranges, kept sorted by their first byte in
// blocks of a few hundred, each block with an offset that applies to all
// of its spans. An edit adds its change in size to the offset of every
// block after it and looks at the spans of the blocks it touches only:
// an insert at the start costs one addition per block, not one per span.
class RangeSet {
public:
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

    void Insert(const MarkSpan& span);
    // Removes span `id`, which begins at `begin`; false when there is none.
    bool Erase(std::uint32_t id, std::int64_t begin);
    // Replaces every span with `spans`, in any order.
    void Assign(std::vector<MarkSpan> spans);

    // Moves the spans as `change` moves their bytes (MapStart, MapEnd);
    // spans left empty are removed. The spans that undoing the change cannot
    // put back by the change alone are added to `moved`.
    void Follow(const MarkChange& change, std::vector<MovedSpan>& moved);

    // Calls fn(span) for the spans that share a byte with [from, to), in the
    // order of their first bytes.
    template <class Fn> void ForOverlapping(std::int64_t from, std::int64_t to, Fn&& fn) const
    {
        for (const Block& block : blocks_) {
            if (block.spans.front().begin + block.delta >= to)
                return;
            if (block.maxEnd + block.delta <= from)
                continue;
            for (const MarkSpan& s : block.spans) {
                const std::int64_t begin = s.begin + block.delta;
                if (begin >= to)
                    return;
                if (s.end + block.delta > from)
                    fn(MarkSpan{ s.id, begin, s.end + block.delta });
            }
        }
    }
    // Every span, by first byte.
    std::vector<MarkSpan> All() const;

private:
    struct Block {
        std::int64_t delta = 0; // added to the positions of `spans`
        std::int64_t maxEnd = 0; // the largest end in `spans`, before `delta`
        std::vector<MarkSpan> spans;
    };
    static void UpdateMaxEnd(Block& block);
    // The block where a span beginning at `begin` belongs.
    std::size_t BlockFor(std::int64_t begin) const;

    std::vector<Block> blocks_; // none empty
    std::size_t size_ = 0;
};
} // namespace tavix
