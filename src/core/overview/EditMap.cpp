/*
 * Rewrites the segment list for each edit, so that present bytes can still be traced to the basis
 * or known as new. Apply walks the old list once, in order, and builds the next one beside it,
 * joining neighbours that belong together. A map that grows past kMaxSegments is lost for good:
 * later edits return at once, so its size and segments no longer follow the document.
 */
#include "core/overview/EditMap.h"

#include <algorithm>

namespace tavix {
EditMap::EditMap(std::int64_t basisSize)
    : size(basisSize)
{
    if (basisSize > 0)
        segments.push_back({ basisSize, 0 });
}

void EditMap::Apply(const DocChange& change)
{
    if (lost)
        return;
    std::vector<Segment> next;
    // An edit inside one segment turns it into three, hence room for two more.
    next.reserve(segments.size() + 2);
    const auto add = [&next](const Segment& s) {
        if (s.length == 0)
            return;
        // A run of new bytes, or copies that continue each other, is one segment.
        if (!next.empty()) {
            Segment& last = next.back();
            const bool bothNew = last.basisPos < 0 && s.basisPos < 0;
            const bool continues = last.basisPos >= 0 && s.basisPos == last.basisPos + last.length;
            if (bothNew || continues) {
                last.length += s.length;
                return;
            }
        }
        next.push_back(s);
    };
    const std::int64_t cutFrom = change.pos;
    const std::int64_t cutTo = change.pos + change.removed;
    std::int64_t at = 0;
    bool inserted = false;
    // For one copy of 100 bytes, removing 10 at 40 and inserting 5 gives {40, 0}, {5, -1}, {50,
    // 50}.
    for (const Segment& s : segments) {
        const std::int64_t end = at + s.length;
        const auto part = [&s, at](std::int64_t from, std::int64_t to) {
            return Segment{ to - from, s.basisPos < 0 ? -1 : s.basisPos + (from - at) };
        };
        if (end <= cutFrom || at >= cutTo) {
            if (at >= cutTo && !inserted) {
                add({ change.inserted, -1 });
                inserted = true;
            }
            add(s);
        } else {
            if (at < cutFrom)
                add(part(at, cutFrom));
            if (!inserted) {
                add({ change.inserted, -1 });
                inserted = true;
            }
            if (end > cutTo)
                add(part(cutTo, end));
        }
        at = end;
    }
    // Nothing followed the insertion point: an append, or an empty map.
    if (!inserted)
        add({ change.inserted, -1 });
    segments = std::move(next);
    size += change.inserted - change.removed;
    lost = segments.size() > kMaxSegments;
}
} // namespace tavix
