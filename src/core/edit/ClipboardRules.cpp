/*
 * Clamps selection ends, which are both inclusive, and caret offsets to the document's size.
 */
#include "core/edit/ClipboardRules.h"

#include <algorithm>

namespace tavix {
ByteSpan CommandRange(const SelectionState& selection, std::int64_t caretOffset, std::int64_t size)
{
    std::int64_t first = caretOffset;
    std::int64_t last = caretOffset;
    if (selection.selectionActive) {
        first = std::min(selection.selStart, selection.selEnd);
        last = std::max(selection.selStart, selection.selEnd);
    }
    // Ends 8 and 3 in a document of 6 bytes become 3 to 5, a count of 3.
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, size - 1);
    // A caret at the end, 6 of 6 bytes, leaves last at 5 and gives an empty span at 6.
    if (first > last)
        return { std::min(first, size), 0 };
    return { first, last - first + 1 };
}

void OrderSelection(SelectionState& selection, std::int64_t caretOffset)
{
    if (selection.selectionActive) {
        // Held in a local because selEnd is overwritten before selStart is set.
        const std::int64_t low = std::min(selection.selStart, selection.selEnd);
        selection.selEnd = std::max(selection.selStart, selection.selEnd);
        selection.selStart = low;
    } else {
        selection.selStart = caretOffset;
        selection.selEnd = caretOffset;
    }
}

std::int64_t CaretAfterCut(std::int64_t start, std::int64_t newSize)
{
    // With newSize 0 the inner minimum is at most -1, which the outer maximum lifts to 0.
    return std::max<std::int64_t>(0, std::min(start, newSize - 1));
}
} // namespace tavix
