#pragma once

#include <array>
#include <cstdint>

#include "core/view/ViewState.h"

namespace tavix {
// The view's layout arithmetic as plain functions of sizes, font metrics and
// settings. The widget measures, calls these and applies the results.

// Column geometry of one display line, in character cells.
constexpr std::int32_t HexStart(std::int32_t offsetLength, std::int32_t offsetGap)
{
    return offsetLength + offsetGap;
}
constexpr std::int32_t CharStart(
    std::int32_t offsetLength, std::int32_t offsetGap, std::int32_t hexCharGap, std::int32_t bytesPerLine)
{
    return HexStart(offsetLength, offsetGap) + 3 * bytesPerLine + hexCharGap;
}
constexpr std::int32_t LineLengthFor(
    std::int32_t offsetLength, std::int32_t offsetGap, std::int32_t hexCharGap, std::int32_t bytesPerLine)
{
    return CharStart(offsetLength, offsetGap, hexCharGap, bytesPerLine) + bytesPerLine;
}

// Hexadecimal digits of `offset` (at least 1).
std::int32_t HexDigitCount(std::int64_t offset);

// The width of the offset column for offsets up to `largestOffset`:
// `offsetLength`, or wider where the largest offset would leave no blank
// cell between it and the first pair, so that no offset is shown cut or
// touches the pairs and the grid line before them.
std::int32_t OffsetColumnLength(
    std::int32_t offsetLength, std::int32_t offsetGap, std::int64_t largestOffset);

// Character columns and whole lines that fit in the text area, at least 1.
std::int32_t VisibleColumnsFor(std::int32_t clientWidth, std::int32_t charWidth);
std::int32_t VisibleLinesFor(std::int32_t clientHeight, std::int32_t lineHeight);

// Bytes per line that fill visibleColumns, at least 1.
std::int32_t AutoBytesPerLine(
    std::int32_t visibleColumns, std::int32_t offsetLength, std::int32_t offsetGap, std::int32_t hexCharGap);

// Lines of a document of `size` bytes, counting the end-of-file position.
std::int64_t LineCountFor(std::int64_t size, std::int32_t bytesPerLine);

// topLine after a layout: a line outside the window (the line just below the
// last whole line still counts as visible) is brought to the middle.
std::int64_t TopLineKeepingVisible(std::int64_t topLine, std::int32_t visibleLines, std::int64_t line);

// topLine that shows `line` with the least scrolling.
std::int64_t TopLineShowing(std::int64_t topLine, std::int32_t visibleLines, std::int64_t line);

// Vertical thumb position for topLine: vScrollMax * topLine / (lineCount - 1),
// 0 when there is one line (ThumbForLine).
std::int32_t VScrollPosFor(std::int32_t vScrollMax, std::int64_t topLine, std::int64_t lineCount);

// Right edges of the three status bar parts for a bar w pixels wide.
std::array<std::int32_t, 3> StatusPartEdges(std::int32_t w);

// The settings the layout reads.
struct LayoutSettings {
    std::int32_t bytesPerLine;
    std::int32_t offsetLength;
    std::int32_t autoBytesPerLine;
};

// Visible columns and lines of the text area (clientWidth, clientHeight and
// the metrics already set) and the layout's bytes per line: the setting (at
// least 1), or when automatic those that fill the text area.
void FitTextArea(LayoutState& layout, const LayoutSettings& settings);

// Layout steps on the numbers alone: visible columns and lines from the text
// area (clientWidth, clientHeight and the metrics already set), the bytes per
// line (FitTextArea), the caret-visible rule,
// the vertical position, line length and count, scroll ranges and the return
// to column 0. `size` is the document size. The vertical range is the
// lines mapped onto the bar (ScrollBarMaxFor).
void ComputeLayout(
    LayoutState& layout, const SelectionState& selection, const LayoutSettings& settings, std::int64_t size);

// Scroll codes of the scroll bars.
enum class ScrollCode {
    LineUp, // SB_LINEUP / SB_LINELEFT
    LineDown, // SB_LINEDOWN / SB_LINERIGHT
    PageUp, // SB_PAGEUP / SB_PAGELEFT
    PageDown, // SB_PAGEDOWN / SB_PAGERIGHT
    ThumbPosition,
    ThumbTrack,
    Top, // SB_TOP / SB_LEFT
    Bottom, // SB_BOTTOM / SB_RIGHT
    EndScroll,
};

// Makes `line` the top line, as a thumb dragged there leaves it: within the
// data, and the last page kept full.
void ScrollTopTo(LayoutState& layout, std::int64_t line, std::int64_t size, std::int32_t bytesPerLine);

// Applies a vertical scroll code to topLine (and vScrollPos except while
// tracking); `trackPos` is the bar's 32-bit tracking position. Returns the
// position the bar is to show. The caller ignores scrolling of an empty
// document.
std::int32_t ApplyVScroll(LayoutState& layout, ScrollCode code, std::int32_t trackPos, std::int64_t size,
    std::int32_t bytesPerLine);

// Applies a horizontal scroll code to firstColumn; `position` is the thumb
// position of a track. Returns the new firstColumn (the bar's position).
std::int32_t ApplyHScroll(LayoutState& layout, ScrollCode code, std::int32_t position);

// Where the caret stands, in pixels of the text area; `visible` is false when
// it is parked out of sight (selection active, or its line off the window).
struct CaretPoint {
    std::int32_t x;
    std::int32_t y;
    bool visible;
};
CaretPoint CaretPosition(const LayoutState& layout, const SelectionState& selection, const EditState& edit,
    std::int32_t bytesPerLine, std::int32_t offsetLength);
} // namespace tavix
