#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "core/overview/SliceLayout.h"
#include "core/search/SearchPattern.h"

namespace tavix {
class ByteStore;

// Which slices of `layout` hold the start of a match of `pattern` in
// `bytes`: hits[slice] is 1 for those, 0 for the others. One pass through
// the data that skips to the next slice at each hit. False, with `hits` as
// far as it got, when the pass could not be made (no memory, unreadable
// bytes) or `cancel` was set; true, with no hits, for a pattern longer than
// the data.
bool FindHitSlices(const ByteStore& bytes, const SliceLayout& layout, const SearchPattern& pattern,
    const std::atomic<bool>& cancel, std::vector<std::uint8_t>& hits);
} // namespace tavix
