/*
 * Computes which bytes, lines and columns of the hex view fit its window, and how scrolling and
 * the caret move within them. LayoutState is the shared record: ComputeLayout fills it from the
 * window size, settings and document size, the scroll functions then change its top line or first
 * column, and CaretPosition turns it into pixels. The small functions above ComputeLayout hold the
 * arithmetic. Since scrolling relies on the line count and ranges stored there, a layout has to be
 * computed before it.
 */
#include "core/view/ViewLayout.h"

#include <algorithm>

#include "core/app/SettingsRecord.h"
#include "core/view/ScrollMapping.h"

namespace tavix {
std::int32_t HexDigitCount(std::int64_t offset)
{
    std::int32_t digits = 1;
    // The shift must be unsigned, as a negative value shifted with its sign would never reach
    // zero. 0x1F is shifted to 1 and then to 0, which gives two digits; zero gives one.
    for (auto n = static_cast<std::uint64_t>(offset); n >>= 4;)
        ++digits;
    return digits;
}

// The column grows only when the digits no longer fit it and the gap but one cell: length 6, gap 2
// and an offset of 8 digits give 8 - 1 = 7.
std::int32_t OffsetColumnLength(std::int32_t offsetLength, std::int32_t offsetGap, std::int64_t largestOffset)
{
    // One cell of the gap stays blank: the grid line before the first pair
    // runs through it.
    return std::max(offsetLength, HexDigitCount(largestOffset) - std::max(offsetGap - 1, 0));
}

std::int32_t VisibleColumnsFor(std::int32_t clientWidth, std::int32_t charWidth)
{
    // At least 1, also for a window narrower than a character; a width of zero is kept out of the
    // division.
    return charWidth > 0 ? std::max(1, clientWidth / charWidth) : 1;
}

std::int32_t VisibleLinesFor(std::int32_t clientHeight, std::int32_t lineHeight)
{
    return lineHeight > 0 ? std::max(1, clientHeight / lineHeight) : 1;
}

std::int32_t AutoBytesPerLine(
    std::int32_t visibleColumns, std::int32_t offsetLength, std::int32_t offsetGap, std::int32_t hexCharGap)
{
    // A byte takes four cells, three for its pair and blank and one for its character. With 80
    // columns, an offset of 6 and gaps of 2 and 1, 71 cells are left, enough for 17 bytes.
    return std::max(1, (visibleColumns - offsetLength - hexCharGap - offsetGap) / 4);
}

std::int64_t LineCountFor(std::int64_t size, std::int32_t bytesPerLine)
{
    // size + 1 counts the end-of-file position.
    const std::int64_t positions = size + 1;
    // `bytesPerLine` must not be zero. At 16 per line, 15 bytes need one line and 16 bytes need
    // two, the second for the end-of-file position alone.
    return positions / bytesPerLine + (positions % bytesPerLine != 0 ? 1 : 0);
}

std::int64_t TopLineKeepingVisible(std::int64_t topLine, std::int32_t visibleLines, std::int64_t line)
{
    if (line < topLine || line > topLine + visibleLines)
        return std::max<std::int64_t>(0, line - visibleLines / 2);
    return topLine;
}

std::int64_t TopLineShowing(std::int64_t topLine, std::int32_t visibleLines, std::int64_t line)
{
    visibleLines = std::max(1, visibleLines);
    if (line < topLine)
        return line;
    if (line > topLine + visibleLines - 1)
        return std::max<std::int64_t>(0, line - visibleLines + 1);
    return topLine;
}

std::int32_t VScrollPosFor(std::int32_t vScrollMax, std::int64_t topLine, std::int64_t lineCount)
{
    return ThumbForLine(topLine, vScrollMax, lineCount);
}

std::array<std::int32_t, 3> StatusPartEdges(std::int32_t w)
{
    // Multiplied in 64 bits, so that a large width cannot overflow; a width of 600 gives the edges
    // 400, 500 and 600.
    return { static_cast<std::int32_t>(std::int64_t{ w } * 4 / 6),
        static_cast<std::int32_t>(std::int64_t{ w } * 5 / 6), w };
}

void FitTextArea(LayoutState& layout, const LayoutSettings& settings)
{
    // The columns come first because the automatic bytes per line are derived from them.
    layout.visibleColumns = VisibleColumnsFor(layout.clientWidth, layout.charWidth);
    layout.visibleLines = VisibleLinesFor(layout.clientHeight, layout.lineHeight);
    layout.bytesPerLine = settings.autoBytesPerLine == kAutomaticBytesPerLine
        ? AutoBytesPerLine(layout.visibleColumns, settings.offsetLength, layout.offsetGap, layout.hexCharGap)
        : std::max(1, settings.bytesPerLine);
}

void ComputeLayout(
    LayoutState& layout, const SelectionState& selection, const LayoutSettings& settings, std::int64_t size)
{
    FitTextArea(layout, settings);
    const std::int32_t bpl = layout.bytesPerLine;

    // A caret left past the end by a change in another view comes back to the
    // end; a selection end left there is followed only as far as the end.
    const std::int64_t end = std::max<std::int64_t>(0, size);
    layout.caretOffset = std::clamp<std::int64_t>(layout.caretOffset, 0, end);
    const std::int64_t p
        = selection.selectionActive ? std::clamp<std::int64_t>(selection.selEnd, 0, end) : layout.caretOffset;
    layout.topLine = TopLineKeepingVisible(layout.topLine, layout.visibleLines, p / bpl);
    // The thumb position still uses the line count and range of the previous layout.
    layout.vScrollPos = VScrollPosFor(layout.vScrollMax, layout.topLine, layout.lineCount);

    layout.lineLength = LineLengthFor(settings.offsetLength, layout.offsetGap, layout.hexCharGap, bpl);
    // The count must be set before ScrollBarMaxFor uses it, and the line length before the
    // horizontal range, whose maximum is the last column's index.
    layout.lineCount = LineCountFor(size, bpl);
    layout.vScrollMax = ScrollBarMaxFor(layout.lineCount);
    layout.hScrollMax = layout.lineLength - 1;
    layout.firstColumn = 0;
}

void ScrollTopTo(LayoutState& layout, std::int64_t line, std::int64_t size, std::int32_t bytesPerLine)
{
    std::int64_t& top = layout.topLine;
    top = std::clamp<std::int64_t>(line, 0, std::max<std::int64_t>(layout.lineCount - 1, 0));
    if (layout.lineCount - top < layout.visibleLines)
        top = std::max<std::int64_t>(0, size / std::max(1, bytesPerLine) - layout.visibleLines + 1);
}

std::int32_t ApplyVScroll(
    LayoutState& layout, ScrollCode code, std::int32_t trackPos, std::int64_t size, std::int32_t bytesPerLine)
{
    std::int64_t& top = layout.topLine;
    const std::int64_t lines = layout.lineCount;
    const std::int32_t page = layout.visibleLines;
    if (code == ScrollCode::ThumbTrack) {
        // The range may be scaled (many lines, or printing's cap), so map the
        // thumb back to a line.
        ScrollTopTo(layout, LineForThumb(trackPos, layout.vScrollMax, lines), size, bytesPerLine);
        // The thumb stays where the user holds it: mapping the line back could round down to
        // another position. The stored vScrollPos is left as it was.
        return trackPos;
    }
    switch (code) {
    case ScrollCode::LineUp:
        if (top > 0)
            --top;
        break;
    case ScrollCode::LineDown:
        if (top < lines - 1)
            ++top;
        break;
    case ScrollCode::PageUp: top = top >= page ? top - page : 0; break;
    // Stops at the last line, not at the last full page: of 100 lines with a page of 20, a top of
    // 79 or more goes to 99.
    case ScrollCode::PageDown: top = top > lines - page - 1 ? lines - 1 : top + page; break;
    case ScrollCode::Top: top = 0; break;
    case ScrollCode::Bottom: top = lines - 1; break;
    default: break;
    }
    layout.vScrollPos = VScrollPosFor(layout.vScrollMax, top, lines);
    top = std::min(top, lines - 1);
    return layout.vScrollPos;
}

std::int32_t ApplyHScroll(LayoutState& layout, ScrollCode code, std::int32_t position)
{
    const std::int32_t first = layout.firstColumn;
    const std::int32_t max = layout.hScrollMax;
    const std::int32_t cols = layout.visibleColumns;
    // `d` is the step to take, already cut so that line and page steps stay within 0 and the
    // maximum.
    std::int32_t d = 0;
    switch (code) {
    case ScrollCode::LineUp: d = first > 0 ? -1 : 0; break;
    case ScrollCode::LineDown: d = first < max ? 1 : 0; break;
    case ScrollCode::PageUp: d = first < cols ? -first : -cols; break;
    case ScrollCode::PageDown: d = first > max - cols ? max - first : cols; break;
    // The position is taken as it comes, so the caller must keep it within the range.
    case ScrollCode::ThumbTrack: d = position - first; break;
    case ScrollCode::Top: d = -first; break;
    case ScrollCode::Bottom: d = max - first; break;
    default: break;
    }
    layout.firstColumn = first + d;
    return layout.firstColumn;
}

CaretPoint CaretPosition(const LayoutState& layout, const SelectionState& selection, const EditState& edit,
    std::int32_t bytesPerLine, std::int32_t offsetLength)
{
    // Where the caret goes when a selection is active or its line is out of view: one cell left of
    // and above the text area.
    const CaretPoint parked{ -layout.charWidth, -layout.lineHeight, false };
    if (selection.selectionActive)
        return parked;
    const std::int32_t bpl = std::max(1, bytesPerLine);
    const std::int64_t line = layout.caretOffset / bpl;
    if (line < layout.topLine || line > layout.topLine + layout.visibleLines - 1)
        return parked;
    const auto index = static_cast<std::int32_t>(layout.caretOffset % bpl);
    // A pair and its blank span three cells, and caretNibble picks the digit within the pair.
    // Offset 18 at 16 per line has index 2, so its pair begins 6 cells after the first one.
    const std::int32_t c = edit.editColumn == 0
        ? HexStart(offsetLength, layout.offsetGap) + 3 * index + layout.caretNibble
        : CharStart(offsetLength, layout.offsetGap, layout.hexCharGap, bpl) + index;
    const auto row = static_cast<std::int32_t>(line - layout.topLine);
    return { (c - layout.firstColumn) * layout.charWidth + 2, row * layout.lineHeight + 2, true };
}
} // namespace tavix
