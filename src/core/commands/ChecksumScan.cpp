/*
 * Picks the bytes to sum, where `whole` tells the full document from a selection that happens to
 * cover it.
 */
#include "core/commands/ChecksumScan.h"

#include "core/edit/ClipboardRules.h"

namespace tavix {
ChecksumRange ChecksumRangeOf(const SelectionState& selection, std::int64_t size)
{
    if (!selection.selectionActive)
        return { 0, size, true };
    const ByteSpan span = CommandRange(selection, 0, size);
    return { span.start, span.count, false };
}
} // namespace tavix
