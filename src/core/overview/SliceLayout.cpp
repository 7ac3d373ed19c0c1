#include "core/overview/SliceLayout.h"

#include <algorithm>

namespace tavix {
std::int64_t SliceLayout::Length(std::int64_t slice) const
{
    return std::min(sliceSize, size - Start(slice));
}

std::int64_t SliceLayout::SliceOf(std::int64_t offset) const
{
    if (count == 0)
        return 0;
    return std::clamp<std::int64_t>(offset / sliceSize, 0, count - 1);
}

SliceLayout SliceLayoutFor(std::int64_t size)
{
    SliceLayout layout;
    layout.size = std::max<std::int64_t>(size, 0);
    // The smallest power of two that keeps the count within kMaxSlices;
    // sizes up to 2^63 - 1 need slices of at most 2^51 bytes.
    while (layout.size / layout.sliceSize >= kMaxSlices)
        layout.sliceSize *= 2;
    layout.count = layout.size / layout.sliceSize + (layout.size % layout.sliceSize != 0);
    return layout;
}
} // namespace tavix
