/*
 * Proposes a hexdump's first and last line by rounding offsets down to line starts, then checks
 * offsets against the same rules, answering with message ids.
 */
#include "core/commands/HexdumpRange.h"

#include <algorithm>
#include <utility>

#include "core/res/StringTable.h"

namespace tavix {
HexdumpRange ProposeHexdumpRange(SelectionState& selection, std::int64_t size, std::int32_t bytesPerLine)
{
    HexdumpRange range;
    if (selection.selectionActive) {
        if (selection.selStart > selection.selEnd)
            std::swap(selection.selStart, selection.selEnd);
        // A selection left below the data proposes the first line.
        range.startOffset = std::max<std::int64_t>(selection.selStart, 0) / bytesPerLine * bytesPerLine;
        range.endOffset = std::max<std::int64_t>(selection.selEnd, 0) / bytesPerLine * bytesPerLine;
    } else {
        // With 16 bytes per line, 32 bytes give 31 / 16 * 16 = 16, the second line. An empty
        // document gives 0, as -1 / 16 truncates to zero.
        range.endOffset = (size - 1) / bytesPerLine * bytesPerLine;
    }
    return range;
}

int CheckHexdumpOffsets(const HexdumpRange& range)
{
    if (range.startOffset < 0 || range.endOffset < 0)
        return IDS_OFFSET_NOT_VALID;
    return range.endOffset < range.startOffset ? IDS_END_BEFORE_START : 0;
}

int CheckHexdumpLineStarts(const HexdumpRange& range, std::int32_t bytesPerLine)
{
    return range.startOffset % bytesPerLine || range.endOffset % bytesPerLine ? IDS_HEXDUMP_NOT_MULTIPLE : 0;
}
} // namespace tavix
