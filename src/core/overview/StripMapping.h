#pragma once

#include <cstdint>

#include "core/overview/SliceLayout.h"

namespace tavix {
// The strip shows the whole document from top to bottom: pixel row y of a
// strip `height` rows high stands for offsets [OffsetAtRow(y), OffsetAtRow(y
// + 1)). Exact for any size up to 2^63 - 1.
std::int64_t OffsetAtRow(std::int64_t row, std::int32_t height, std::int64_t size);
// The row that shows `offset` (the last row for the end of the data).
std::int32_t RowOfOffset(std::int64_t offset, std::int32_t height, std::int64_t size);

// The slices row `row` covers: [first, last], none when first > last (an
// empty document).
struct RowSlices {
    std::int64_t first = 0;
    std::int64_t last = -1;
};
RowSlices SlicesOfRow(const SliceLayout& layout, std::int32_t row, std::int32_t height);
} // namespace tavix
