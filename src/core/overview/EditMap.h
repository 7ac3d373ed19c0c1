#pragma once

#include <cstdint>
#include <vector>

#include "core/doc/DocChange.h"

namespace tavix {
// Where the bytes of a document's present version came from, relative to an
// earlier version (the basis): a run of segments, each a copy of a stretch
// of the basis or bytes the edits since put there. Starts as one copy of the
// whole basis; each edit cuts the segments it touches.
class EditMap {
public:
    struct Segment {
        std::int64_t length = 0;
        std::int64_t basisPos = -1; // where the copy starts in the basis; -1 for new bytes
        bool operator==(const Segment&) const = default;
    };
    // More segments than this are not kept: the map is lost, and the bytes
    // are counted anew.
    static constexpr std::size_t kMaxSegments = 4096;

    explicit EditMap(std::int64_t basisSize = 0);

    // The present version changed as `change` says.
    void Apply(const DocChange& change);
    bool Lost() const { return lost; }
    std::int64_t Size() const { return size; }
    const std::vector<Segment>& Segments() const { return segments; }

    // Calls fn(basisPos, length) for the parts of present bytes [pos, pos +
    // count), first to last: basisPos -1 for new bytes. Inside the size only.
    template <class Fn> void ForEachPart(std::int64_t pos, std::int64_t count, Fn&& fn) const
    {
        std::int64_t at = 0;
        for (const Segment& s : segments) {
            const std::int64_t from = std::max(pos, at);
            const std::int64_t to = std::min(pos + count, at + s.length);
            if (from < to)
                fn(s.basisPos < 0 ? -1 : s.basisPos + (from - at), to - from);
            at += s.length;
            if (at >= pos + count)
                return;
        }
    }

private:
    std::vector<Segment> segments;
    std::int64_t size = 0;
    bool lost = false;
};
} // namespace tavix
