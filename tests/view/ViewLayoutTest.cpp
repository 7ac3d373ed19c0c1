/*
 * Checks the arithmetic that turns a window size, a cell size and a data size into columns, lines
 * and scroll ranges, and that places the top line, the thumb and the caret. The tests fill a
 * layout state by hand, make one call and compare the fields it changed. The scroll tests start
 * from a finished layout instead, as scrolling works on the ranges computed earlier. Most expected
 * values can be worked out from the line's shape: offset column, gap, three columns a byte, a
 * blank, one character a byte.
 */
#include <gtest/gtest.h>

#include "core/view/ViewLayout.h"

namespace tavix {
namespace {
// The first row of fields is the input, the second what ComputeLayout must make of it.
struct LayoutCase {
    std::int32_t clientWidth, clientHeight, charWidth, lineHeight, offsetLength, size;
    std::int32_t visibleColumns, visibleLines, bytesPerLine, lineLength, lineCount;
};

TEST(ViewLayout, AutomaticBytesPerLineAndCounts)
{
    const LayoutCase cases[] = {
        { 800, 400, 8, 16, 6, 1000, 100, 25, 22, 97, 46 }, // 1001 positions over 22 per line
        { 40, 400, 8, 16, 6, 10, 5, 25, 1, 13, 11 }, // too narrow for the offset column
        { 3, 5, 8, 16, 6, 0, 1, 1, 1, 13, 1 }, // smaller than one cell
    };
    for (const LayoutCase& c : cases) {
        LayoutState layout;
        layout.clientWidth = c.clientWidth;
        layout.clientHeight = c.clientHeight;
        layout.charWidth = c.charWidth;
        layout.lineHeight = c.lineHeight;
        // A scrolled start value, so that the check for 0 below shows the reset.
        layout.firstColumn = 5;
        // The last setting, 1, asks for as many bytes as fit, and the 16 is not used. A line takes
        // 6 + 2 + 3n + 1 + n columns: 22 bytes need 97 of the 100 columns, 23 would need 101. The
        // count does not go below one byte, however narrow the window.
        ComputeLayout(layout, {}, { 16, c.offsetLength, 1 }, c.size);
        EXPECT_EQ(layout.visibleColumns, c.visibleColumns);
        EXPECT_EQ(layout.visibleLines, c.visibleLines);
        EXPECT_EQ(layout.bytesPerLine, c.bytesPerLine);
        EXPECT_EQ(layout.lineLength, c.lineLength);
        EXPECT_EQ(layout.lineCount, c.lineCount);
        EXPECT_EQ(layout.vScrollMax, c.lineCount - 1);
        EXPECT_EQ(layout.hScrollMax, c.lineLength - 1);
        EXPECT_EQ(layout.firstColumn, 0);
    }
}

// The column grows only where the largest offset needs more digits than the
// column and its gap hold: with the default length of 6, from 4 GiB on.
TEST(ViewLayout, OffsetColumnGrowsForLongOffsets)
{
    constexpr std::int64_t k256M = std::int64_t{ 1 } << 28;
    struct Case {
        std::int32_t offsetLength;
        std::int64_t largest;
        std::int32_t length;
    } cases[] = {
        { 6, 0, 6 },
        { 6, k256M - 1, 6 }, // seven digits leave the gap's blank
        { 6, k256M, 7 }, // eight would fill the column and its gap
        { 6, std::int64_t{ 1 } << 32, 8 },
        { 6, INT64_MAX, 15 },
        { 9, k256M << 8, 9 },
        { 4, 0xFFFFF, 4 },
        { 4, 0x100000, 5 },
        { 1, 0x30, 1 },
    };
    // The result is the larger of the configured length and the digits less one, since the gap of
    // 2 may lose one blank but not both. 2^32 has nine digits and gets 8; INT64_MAX has sixteen
    // and gets 15.
    for (const Case& c : cases)
        EXPECT_EQ(OffsetColumnLength(c.offsetLength, 2, c.largest), c.length) << c.largest;
}

// The caret can stand after the last byte, so the count is size / bytesPerLine + 1. A size of 16
// therefore needs a second, empty line, and an empty document still has one.
TEST(ViewLayout, LineCountCountsTheEndPosition)
{
    EXPECT_EQ(LineCountFor(0, 16), 1);
    EXPECT_EQ(LineCountFor(15, 16), 1);
    EXPECT_EQ(LineCountFor(16, 16), 2);
    EXPECT_EQ(LineCountFor(0x7FFFFFFE, 1), 0x7FFFFFFF);
    EXPECT_EQ(LineCountFor(std::int64_t{ 16 } << 40, 16), (std::int64_t{ 1 } << 40) + 1); // 16 TiB
}

TEST(ViewLayout, FixedBytesPerLineIsKept)
{
    LayoutState layout;
    layout.clientWidth = 800;
    layout.clientHeight = 400;
    layout.charWidth = 8;
    layout.lineHeight = 16;
    // The window has room for 22 bytes a line, but with the last setting at 0 the given 10 stands.
    ComputeLayout(layout, {}, { 10, 6, 0 }, 100);
    EXPECT_EQ(layout.bytesPerLine, 10);
    EXPECT_EQ(layout.lineLength, 6 + 2 + 30 + 1 + 10);
}

TEST(ViewLayout, CaretOrSelectionEndKeptVisible)
{
    // 10 lines of 16 bytes visible; a line just below the last whole line counts as visible.
    struct Case {
        std::int32_t topLine, caret;
        bool selActive;
        std::int32_t selEnd, expected;
    } cases[] = {
        { 0, 16 * 10, 0, 0, 0 }, // line 10 = topLine + visibleLines
        { 0, 16 * 11, 0, 0, 6 }, // line 11 goes to the middle
        { 20, 16 * 3, 0, 0, 0 }, // above: 3 - 5 is negative
        { 0, 0, 1, 16 * 50, 45 }, // the selection's moving end, not the caret
        { 0, 16 * 200, 0, 0, 57 }, // a caret past the end comes back to the end (size 1000, line 62)
        { 0, 0, 1, 16 * 200, 57 }, // so does a selection end left past it by another view
    };
    for (const Case& c : cases) {
        LayoutState layout;
        layout.clientWidth = 800;
        layout.clientHeight = 160;
        layout.charWidth = 8;
        layout.lineHeight = 16;
        layout.topLine = c.topLine;
        layout.caretOffset = c.caret;
        SelectionState sel{ c.selActive, 0, c.selEnd };
        LayoutSettings settings{ 16, 6, 0 };
        ComputeLayout(layout, sel, settings, 1000);
        EXPECT_EQ(layout.topLine, c.expected) << c.caret << " " << c.selEnd;
    }
}

TEST(ViewLayout, ThumbPositionUsesThePreviousRange)
{
    LayoutState layout;
    layout.clientWidth = 800;
    layout.clientHeight = 160;
    layout.charWidth = 8;
    layout.lineHeight = 16;
    layout.topLine = 50;
    layout.caretOffset = 16 * 52;
    layout.lineCount = 101;
    // Deliberately not lineCount - 1, so that the old and the new range give different thumbs: 50
    // * 200 / 100 = 100 with the old one, 50 with the new.
    layout.vScrollMax = 200;
    LayoutSettings settings{ 16, 6, 0 };
    ComputeLayout(layout, {}, settings, 16 * 100);
    EXPECT_EQ(layout.vScrollPos, 100);
    // One line makes the divisor lineCount - 1 zero, and the position must still come out as 0.
    EXPECT_EQ(VScrollPosFor(0, 0, 1), 0);
    EXPECT_EQ(VScrollPosFor(65535, 99999, 200000), 32767);
}

// The parts end at two thirds, five sixths and the full width, rounded down: 7 gives 4, 5 and 7.
TEST(ViewLayout, StatusPartEdges)
{
    EXPECT_EQ(StatusPartEdges(600), (std::array<std::int32_t, 3>{ 400, 500, 600 }));
    EXPECT_EQ(StatusPartEdges(7), (std::array<std::int32_t, 3>{ 4, 5, 7 }));
}

// The range is lineCount - 1, so a thumb position and a line number are the same here.
LayoutState ScrollLayout(std::int32_t topLine, std::int32_t lineCount, std::int32_t visibleLines)
{
    LayoutState layout;
    layout.topLine = topLine;
    layout.lineCount = lineCount;
    layout.vScrollMax = lineCount - 1;
    layout.visibleLines = visibleLines;
    return layout;
}

// Line and page steps may take the top line to the last line, 99. A drag stops at 99 - 10 + 1 =
// 90, which keeps the page full. ThumbPosition and EndScroll change nothing, as tracking has
// already moved the view.
TEST(ViewLayout, VerticalScrollCodes)
{
    // 100 lines (size 1599, 16 per line), 10 visible.
    struct Case {
        ScrollCode code;
        std::int32_t topLine, track, expected;
    } cases[] = {
        { ScrollCode::LineUp, 0, 0, 0 },
        { ScrollCode::LineUp, 5, 0, 4 },
        { ScrollCode::LineDown, 99, 0, 99 },
        { ScrollCode::LineDown, 5, 0, 6 },
        { ScrollCode::PageUp, 9, 0, 0 },
        { ScrollCode::PageUp, 10, 0, 0 },
        { ScrollCode::PageUp, 25, 0, 15 },
        { ScrollCode::PageDown, 89, 0, 99 },
        { ScrollCode::PageDown, 88, 0, 98 },
        { ScrollCode::Top, 40, 0, 0 },
        { ScrollCode::Bottom, 40, 0, 99 },
        { ScrollCode::ThumbPosition, 40, 7, 40 },
        { ScrollCode::EndScroll, 40, 7, 40 },
        { ScrollCode::ThumbTrack, 0, 50, 50 },
        { ScrollCode::ThumbTrack, 0, 95, 90 },
        { ScrollCode::ThumbTrack, 0, 99, 90 },
    };
    for (const Case& c : cases) {
        LayoutState layout = ScrollLayout(c.topLine, 100, 10);
        const std::int32_t bar = ApplyVScroll(layout, c.code, c.track, 1599, 16);
        EXPECT_EQ(layout.topLine, c.expected) << static_cast<int>(c.code) << " from " << c.topLine;
        // While tracking, the bar gets back the position it was dragged to, even where the top
        // line was held back: track 95 returns 95 with the top line at 90.
        EXPECT_EQ(bar, c.code == ScrollCode::ThumbTrack ? c.track : c.expected);
    }
}

TEST(ViewLayout, ThumbTrackWithScaledRange)
{
    // Printing caps the range: the thumb position is scaled back to a line.
    LayoutState layout = ScrollLayout(0, 200001, 10);
    layout.vScrollMax = 65535;
    layout.vScrollPos = 7;
    EXPECT_EQ(ApplyVScroll(layout, ScrollCode::ThumbTrack, 32768, 3200000, 16), 32768);
    EXPECT_EQ(layout.topLine, 100001);
    EXPECT_EQ(layout.vScrollPos, 7); // unchanged while tracking

    // A single line has a range of 0, which must not end up as a divisor.
    LayoutState one = ScrollLayout(0, 1, 10);
    (void)ApplyVScroll(one, ScrollCode::ThumbTrack, 0, 5, 16);
    EXPECT_EQ(one.topLine, 0);
}

// Columns run from 0 to hScrollMax and a page is visibleColumns wide, so PageDown from 80 stops at
// 96 instead of 100. A tracked position is taken as the column itself, without scaling.
TEST(ViewLayout, HorizontalScrollCodes)
{
    struct Case {
        ScrollCode code;
        std::int32_t first, position, expected;
    } cases[] = {
        { ScrollCode::LineUp, 0, 0, 0 },
        { ScrollCode::LineUp, 3, 0, 2 },
        { ScrollCode::LineDown, 96, 0, 96 },
        { ScrollCode::LineDown, 3, 0, 4 },
        { ScrollCode::PageUp, 10, 0, 0 },
        { ScrollCode::PageUp, 50, 0, 30 },
        { ScrollCode::PageDown, 80, 0, 96 },
        { ScrollCode::PageDown, 10, 0, 30 },
        { ScrollCode::ThumbTrack, 10, 42, 42 },
        { ScrollCode::Top, 40, 0, 0 },
        { ScrollCode::Bottom, 40, 0, 96 },
        { ScrollCode::EndScroll, 40, 9, 40 },
    };
    for (const Case& c : cases) {
        LayoutState layout;
        layout.hScrollMax = 96;
        layout.visibleColumns = 20;
        layout.firstColumn = c.first;
        EXPECT_EQ(ApplyHScroll(layout, c.code, c.position), c.expected) << static_cast<int>(c.code);
        EXPECT_EQ(layout.firstColumn, c.expected);
    }
}

TEST(ViewLayout, CaretPosition)
{
    LayoutState layout;
    layout.charWidth = 8;
    layout.lineHeight = 16;
    layout.visibleLines = 10;
    layout.topLine = 2;
    layout.firstColumn = 1;
    layout.caretOffset = 16 * 3 + 5;
    layout.caretNibble = 1;
    // Hex column: c = 6 + 2 + 15 + 1 = 24; character column: c = 6 + 2 + 48 + 1 + 5 = 62.
    CaretPoint hex = CaretPosition(layout, {}, EditState{ 0, 0, 0 }, 16, 6);
    EXPECT_TRUE(hex.visible);
    EXPECT_EQ(hex.x, 23 * 8 + 2);
    EXPECT_EQ(hex.y, 16 + 2);
    EXPECT_EQ(CaretPosition(layout, {}, EditState{ 1, 0, 0 }, 16, 6).x, 61 * 8 + 2);

    // An active selection hides the caret and parks it one cell outside the top left corner.
    const CaretPoint parked = CaretPosition(layout, SelectionState{ 1, 0, 3 }, {}, 16, 6);
    EXPECT_FALSE(parked.visible);
    EXPECT_EQ(parked.x, -8);
    EXPECT_EQ(parked.y, -16);
    // This is stricter than ComputeLayout, which leaves the top line alone for a caret on that
    // same line.
    layout.caretOffset = 16 * 12; // line 12 = topLine + visibleLines: not a whole visible line
    EXPECT_FALSE(CaretPosition(layout, {}, {}, 16, 6).visible);
}

TEST(ViewLayout, TopLineShowing)
{
    EXPECT_EQ(TopLineShowing(10, 5, 3), 3);
    EXPECT_EQ(TopLineShowing(10, 5, 14), 10);
    EXPECT_EQ(TopLineShowing(10, 5, 15), 11);
    EXPECT_EQ(TopLineShowing(0, 5, 2), 0);
}
} // namespace
} // namespace tavix
