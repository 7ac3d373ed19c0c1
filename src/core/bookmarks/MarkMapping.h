#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/doc/ChangeParts.h"
#include "core/doc/DocChange.h"
#include "core/doc/EditHistory.h"

namespace tavix {
// Where a position goes when `change` replaces bytes. Positions after the
// replaced bytes move by the change in size; those inside keep their place
// within what replaced them, as far as it reaches (an overwrite moves
// nothing, a removal gathers them at its start).
//
// A start (a bookmark, the first byte of a range) moves along with an
// insert at it: the bytes arrive before it.
inline std::int64_t MapStart(std::int64_t x, const DocChange& change)
{
    if (x < change.pos)
        return x;
    if (x >= change.pos + change.removed)
        return x - change.removed + change.inserted;
    return change.pos + std::min(x - change.pos, change.inserted);
}

// An end (one past a range's last byte) stays before an insert at it: the
// bytes arrive after the range.
inline std::int64_t MapEnd(std::int64_t x, const DocChange& change)
{
    return x <= change.pos ? x : MapStart(x, change);
}

// A change as the marks follow it: the one stretch that holds it and, when
// it is made of parts, their places (not owned), so that the bytes between
// them do not move as if they were replaced too. The stretch runs from the
// first part's start to the last one's end. `undoesParts`: the change takes
// the parts back, at each part its `inserted` bytes give way to its
// `removed` ones.
struct MarkChange {
    DocChange stretch;
    const ChangeParts* parts = nullptr;
    bool undoesParts = false;
};

inline MarkChange Reversed(const MarkChange& c)
{
    return { Reversed(c.stretch), c.parts, c.parts && !c.undoesParts };
}

// Where `x`, inside the stretch of a change made of parts, goes: as the
// part it lies in or after moves it, shifted by the parts before that one,
// each of which it lies wholly after. A start goes with the parts that
// begin at or before it, an end with those that begin before it. Costs a
// binary search.
inline std::int64_t MapThroughParts(std::int64_t x, const MarkChange& c, bool start)
{
    const ChangeParts& parts = *c.parts;
    const std::int64_t gone = c.undoesParts ? parts.inserted : parts.removed;
    const std::int64_t come = c.undoesParts ? parts.removed : parts.inserted;
    // Part i begins at starts[i] + i * step in the bytes before the change.
    const std::int64_t step = c.undoesParts ? parts.inserted - parts.removed : 0;
    std::size_t lo = 0;
    std::size_t hi = parts.starts.size();
    while (lo < hi) { // the number of parts that x goes with
        const std::size_t mid = lo + (hi - lo) / 2;
        const std::int64_t begin = parts.starts[mid] + static_cast<std::int64_t>(mid) * step;
        if (start ? begin <= x : begin < x)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == 0)
        return x;
    const std::int64_t i = static_cast<std::int64_t>(lo) - 1;
    const std::int64_t shift = i * (come - gone);
    const DocChange part{ parts.starts[static_cast<std::size_t>(i)] + i * step + shift, gone, come };
    return start ? MapStart(x + shift, part) : MapEnd(x + shift, part);
}

inline std::int64_t MapStart(std::int64_t x, const MarkChange& c)
{
    const DocChange& d = c.stretch;
    if (!c.parts || x < d.pos || x >= d.pos + d.removed)
        return MapStart(x, d);
    return MapThroughParts(x, c, true);
}

// At the stretch's end, parts that insert there come after an end.
inline std::int64_t MapEnd(std::int64_t x, const MarkChange& c)
{
    const DocChange& d = c.stretch;
    if (!c.parts || x <= d.pos || x > d.pos + d.removed)
        return MapEnd(x, d);
    return MapThroughParts(x, c, false);
}
} // namespace tavix
