/*
 * Works out, from the selection, the caret and the data size alone, which bytes a clipboard
 * command acts on and where the caret goes after a cut.
 */
#include "edit/ClipboardRules.h"

#include <algorithm>

ByteSpan CommandRange(const SelectionState& selection, std::int32_t caretOffset, std::int32_t size)
{
    std::int64_t first = caretOffset;
    std::int64_t last = caretOffset;
    if (selection.selectionActive) {
        first = std::min(selection.selStart, selection.selEnd);
        last = std::max(selection.selStart, selection.selEnd);
    }
    // With 10 bytes, a selection from 12 back to 7 is cut to 7..9, count 3. A caret at 10 gives
    // first 10 and last 9, so the range is empty.
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, std::int64_t{ size } - 1);
    if (first > last)
        return { static_cast<std::int32_t>(std::min<std::int64_t>(first, size)), 0 };
    return { static_cast<std::int32_t>(first), static_cast<std::int32_t>(last - first + 1) };
}

// An inactive selection collapses onto the caret but stays inactive.
void OrderSelection(SelectionState& selection, std::int32_t caretOffset)
{
    if (selection.selectionActive) {
        const std::int32_t low = std::min(selection.selStart, selection.selEnd);
        selection.selEnd = std::max(selection.selStart, selection.selEnd);
        selection.selStart = low;
    } else {
        selection.selStart = caretOffset;
        selection.selEnd = caretOffset;
    }
}

std::int32_t CaretAfterCut(std::int32_t start, std::int32_t newSize)
{
    // Cutting the last 3 of 10 bytes gives min(7, 6) = 6, the last byte left; emptied data gives
    // min(0, -1), raised to 0.
    return std::max(0, std::min(start, newSize - 1));
}
