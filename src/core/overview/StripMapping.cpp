/*
 * Converts between pixel rows and byte offsets in integers, rounding so that both directions
 * agree, and derives a row's slices from its offsets.
 */
#include "core/overview/StripMapping.h"

#include <algorithm>

namespace tavix {
std::int64_t OffsetAtRow(std::int64_t row, std::int32_t height, std::int64_t size)
{
    if (height <= 0)
        return 0;
    const std::int64_t r = std::clamp<std::int64_t>(row, 0, height);
    // The product can exceed 64 bits. Size 10 over 4 rows gives starts 0, 2, 5, 7 and, for row 4,
    // the end 10.
    return static_cast<std::int64_t>(static_cast<__int128>(size) * r / height);
}

std::int32_t RowOfOffset(std::int64_t offset, std::int32_t height, std::int64_t size)
{
    if (height <= 0 || size <= 0)
        return 0;
    const std::int64_t o = std::clamp<std::int64_t>(offset, 0, size - 1);
    // The row y with OffsetAtRow(y) <= o < OffsetAtRow(y + 1).
    const __int128 scaled = (static_cast<__int128>(o) + 1) * height;
    // A ceiling division less one: with size 10 and height 4, offset 4 gives 20 / 10 - 1 = 1, and
    // offset 5 gives 3 - 1 = 2.
    return static_cast<std::int32_t>((scaled + size - 1) / size - 1);
}

RowSlices SlicesOfRow(const SliceLayout& layout, std::int32_t row, std::int32_t height)
{
    if (layout.count == 0 || height <= 0)
        return {};
    const std::int64_t start = OffsetAtRow(row, height, layout.size);
    const std::int64_t end = OffsetAtRow(row + 1, height, layout.size);
    const std::int64_t first = layout.SliceOf(start);
    // A row narrower than a byte shows the slice of its byte.
    return { first, end > start ? layout.SliceOf(end - 1) : first };
}
} // namespace tavix
