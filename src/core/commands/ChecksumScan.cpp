#include "core/commands/ChecksumScan.h"

namespace tavix {
ChecksumRange ChecksumRangeOf(const SelectionState& selection, std::int64_t size)
{
    if (!selection.selectionActive)
        return { 0, size, true };
    const std::int64_t lo = std::max<std::int64_t>(std::min(selection.selStart, selection.selEnd), 0);
    const std::int64_t hi = std::min<std::int64_t>(std::max(selection.selStart, selection.selEnd), size - 1);
    return { std::min(lo, size), std::max<std::int64_t>(hi - lo + 1, 0), false };
}
} // namespace tavix
