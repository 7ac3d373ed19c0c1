#pragma once

#include <algorithm>
#include <cstdint>

#include "core/doc/DocChange.h"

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
} // namespace tavix
