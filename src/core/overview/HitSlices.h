#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "core/overview/SliceLayout.h"
#include "core/search/SearchPattern.h"

namespace tavix {
class ByteStore;

// Which of slices [first, last) of `layout` hold the start of a match of
// `pattern` in `bytes`: hits[slice] becomes 1 for those, 0 for the others;
// `hits` is first made one entry per slice, all 0, when it is not. One pass
// through their bytes that skips to the next slice at each hit. False, with
// `hits` as far as it got, when the pass could not be made (no memory,
// unreadable bytes) or `cancel` was set; true, with no hits, for a pattern
// longer than the data.
bool FindHitSlices(const ByteStore& bytes, const SliceLayout& layout, std::int64_t first, std::int64_t last,
    const SearchPattern& pattern, const std::atomic<bool>& cancel, std::vector<std::uint8_t>& hits);
} // namespace tavix
