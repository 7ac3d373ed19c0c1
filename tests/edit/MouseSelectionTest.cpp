/*
 * Feeds pixel positions to the mouse functions and checks the caret, the selection and the scroll
 * timer flags they leave in a ViewState. HitTest turns a pixel into a byte and digit; a press,
 * then moves or timer ticks, then a release work on the shared view, with the press arming a drag
 * and the release placing the caret if no drag took place. Some tests mix in NavigateKey, since
 * keys and mouse extend the same selection and share its anchor.
 */
#include <gtest/gtest.h>

#include "core/edit/MouseSelection.h"
#include "core/edit/Navigation.h"

namespace tavix {
// 16 bytes per line, offset width 6, cells of 8 x 16 pixels: byte i of a line
// has its digits in columns 8 + 3i and 9 + 3i and its character in 57 + i.
namespace {

constexpr EditGeometry kGeometry{ 16, 6 };
constexpr std::int32_t kSize = 100;

// Gives a pixel a little inside the cell, not on its border, so that moving by one pixel stays in
// the same cell: X(11) is 91, and 92 still lies in column 11.
std::int32_t X(std::int32_t column)
{
    return column * 8 + 3;
}
std::int32_t Y(std::int32_t row)
{
    return row * 16 + 5;
}

// Seven lines hold the 101 positions of kSize bytes plus end of file, at 16 per line. The 80
// columns show a whole line, so sideways scrolling plays no part unless a test sets firstColumn.
ViewState MakeView()
{
    ViewState v;
    v.layout.charWidth = 8;
    v.layout.lineHeight = 16;
    v.layout.visibleLines = 4;
    v.layout.visibleColumns = 80;
    v.layout.lineCount = 7;
    return v;
}

TEST(MouseHitTest, Columns)
{
    struct Row {
        std::int32_t column, row;
        MouseArea area;
        bool hit;
        std::int32_t position, digit;
    };
    const ViewState v = MakeView();
    for (const Row& r : {
             Row{ 8, 0, MouseArea::Hex, true, 0, 0 },
             Row{ 9, 0, MouseArea::Hex, true, 0, 1 },
             Row{ 10, 0, MouseArea::Hex, false, 0, 0 }, // blank after a pair
             Row{ 12, 1, MouseArea::Hex, true, 17, 1 },
             Row{ 54, 2, MouseArea::Hex, true, 47, 1 }, // last digit of a line
             Row{ 55, 2, MouseArea::None, false, 0, 0 }, // gap before the characters
             Row{ 57, 2, MouseArea::Char, true, 32, 0 },
             Row{ 72, 2, MouseArea::Char, true, 47, 0 },
             Row{ 73, 2, MouseArea::None, false, 0, 0 }, // right of the line
             Row{ 3, 0, MouseArea::None, false, 0, 0 }, // offset column
             Row{ 7, 0, MouseArea::None, false, 0, 0 },
         }) {
        const MouseHit h = HitTest(v.layout, kGeometry, X(r.column), Y(r.row));
        EXPECT_EQ(h.area, r.area) << r.column;
        EXPECT_EQ(h.hit, r.hit) << r.column;
        // Position and digit are compared only for a hit; the zeros in the other rows are fillers.
        if (r.hit) {
            EXPECT_EQ(h.position, r.position) << r.column;
            EXPECT_EQ(h.digit, r.digit) << r.column;
        }
    }
}

TEST(MouseHitTest, FollowsScrolling)
{
    ViewState v = MakeView();
    v.layout.topLine = 3;
    v.layout.firstColumn = 10;
    const MouseHit h = HitTest(v.layout, kGeometry, X(2), Y(1)); // column 12, line 4
    EXPECT_TRUE(h.hit);
    EXPECT_EQ(h.position, 4 * 16 + 1);
    EXPECT_EQ(h.digit, 1);
}

TEST(MouseSelection, ClickPlacesCaretInEitherColumn)
{
    ViewState v = MakeView();
    (void)MousePress(v, kGeometry, kSize, X(12), Y(1), false);
    MouseResult r = MouseRelease(v, kGeometry, kSize, X(12), Y(1));
    EXPECT_TRUE(r.repaint);
    EXPECT_TRUE(r.stopTimer);
    EXPECT_EQ(v.layout.caretOffset, 17);
    EXPECT_EQ(v.layout.caretNibble, 1);
    EXPECT_EQ(v.edit.editColumn, 0);
    EXPECT_FALSE(v.selection.selectionActive);

    (void)MousePress(v, kGeometry, kSize, X(60), Y(2), false);
    r = MouseRelease(v, kGeometry, kSize, X(60), Y(2));
    EXPECT_EQ(v.layout.caretOffset, 35);
    EXPECT_EQ(v.layout.caretNibble, 1); // unchanged by the character column
    EXPECT_EQ(v.edit.editColumn, 1);
}

TEST(MouseSelection, ClicksThatMoveNothing)
{
    // The caret and selection start with values no click here would produce, so an unwanted change
    // would show.
    ViewState v = MakeView();
    v.layout.caretOffset = 5;
    v.layout.topLine = 3;
    v.selection = { 1, 2, 9 };
    // The blank between two pairs: nothing, the selection stays.
    (void)MousePress(v, kGeometry, kSize, X(10), Y(0), false);
    EXPECT_FALSE(MouseRelease(v, kGeometry, kSize, X(10), Y(0)).repaint);
    EXPECT_TRUE(v.selection.selectionActive);
    EXPECT_EQ(v.layout.caretOffset, 5);
    // Past the end-of-file position on the last line (line 6, byte 5 = 101).
    (void)MousePress(v, kGeometry, kSize, X(23), Y(3), false);
    EXPECT_FALSE(v.mouse.dragArmed);
    EXPECT_FALSE(MouseRelease(v, kGeometry, kSize, X(23), Y(3)).repaint);
    EXPECT_EQ(v.layout.caretOffset, 5);
}

TEST(MouseSelection, ClickOnEndOfFileMovesCaretButArmsNoDrag)
{
    // Position 100 can hold the caret but has no byte, so it cannot anchor a drag. The pointer
    // wanders to another cell and comes back to the pressed one before the release, which then
    // still counts as a click.
    ViewState v = MakeView();
    v.layout.topLine = 3;
    (void)MousePress(v, kGeometry, kSize, X(20), Y(3), false); // line 6, byte 4 = 100
    EXPECT_FALSE(v.mouse.dragArmed);
    EXPECT_FALSE(MouseMove(v, kGeometry, kSize, X(8), Y(3)).dragging);
    EXPECT_FALSE(v.selection.selectionActive);
    (void)MouseMove(v, kGeometry, kSize, X(20), Y(3));
    EXPECT_TRUE(MouseRelease(v, kGeometry, kSize, X(20), Y(3)).repaint);
    EXPECT_EQ(v.layout.caretOffset, 100);
}

TEST(MouseSelection, OnePixelOfMovementSelectsTheAnchorByte)
{
    // Any movement after the press turns it into a drag, even within one cell. Column 11 is the
    // first digit of byte 1, and as both ends are inclusive, that byte alone is selected.
    ViewState v = MakeView();
    v.layout.caretOffset = 40;
    (void)MousePress(v, kGeometry, kSize, X(11), Y(0), false);
    const MouseResult r = MouseMove(v, kGeometry, kSize, X(11) + 1, Y(0));
    EXPECT_TRUE(r.dragging);
    (void)MouseRelease(v, kGeometry, kSize, X(11) + 1, Y(0));
    EXPECT_TRUE(v.selection.selectionActive);
    EXPECT_EQ(v.selection.selStart, 1);
    EXPECT_EQ(v.selection.selEnd, 1);
    EXPECT_EQ(v.layout.caretOffset, 40); // a drag leaves the caret
}

TEST(MouseSelection, DragBackwardsAndOntoEndOfFile)
{
    // selStart keeps the pressed byte while selEnd follows the pointer, so a backward drag leaves
    // selStart above selEnd. The ends are not sorted, and readers of the selection must allow for
    // that.
    ViewState v = MakeView();
    v.layout.topLine = 3;
    (void)MousePress(v, kGeometry, kSize, X(14), Y(2), false); // byte 82
    (void)MouseMove(v, kGeometry, kSize, X(60), Y(0)); // byte 51
    EXPECT_EQ(v.selection.selStart, 82);
    EXPECT_EQ(v.selection.selEnd, 51);
    (void)MouseMove(v, kGeometry, kSize, X(17), Y(3)); // byte 99
    // The end-of-file position has no byte to select, so the end stays on byte 99 and nothing
    // needs repainting.
    const MouseResult r = MouseMove(v, kGeometry, kSize, X(20), Y(3)); // end-of-file position
    EXPECT_FALSE(r.repaint);
    EXPECT_EQ(v.selection.selEnd, 99);
}

TEST(MouseSelection, ShiftClickExtendsFromCaretThenFromAnchor)
{
    // With no selection yet, the caret is the anchor, and the press itself selects bytes 3 to 32.
    // The release then moves the caret to 32, yet the next Shift+click still measures from 3, so
    // the anchor cannot be read from the caret.
    ViewState v = MakeView();
    v.layout.caretOffset = 3;
    (void)MousePress(v, kGeometry, kSize, X(8), Y(2), true); // byte 32
    EXPECT_TRUE(v.selection.selectionActive);
    EXPECT_EQ(v.selection.selStart, 3);
    EXPECT_EQ(v.selection.selEnd, 32);
    EXPECT_FALSE(v.mouse.dragArmed);
    EXPECT_TRUE(MouseRelease(v, kGeometry, kSize, X(8), Y(2)).repaint);
    EXPECT_EQ(v.layout.caretOffset, 32);
    (void)MousePress(v, kGeometry, kSize, X(57), Y(1), true); // byte 16
    EXPECT_EQ(v.selection.selStart, 3);
    EXPECT_EQ(v.selection.selEnd, 16);
    // A Shift+click past the last byte changes nothing.
    v.layout.topLine = 3;
    (void)MousePress(v, kGeometry, kSize, X(20), Y(3), true);
    EXPECT_EQ(v.selection.selEnd, 16);
}

TEST(MouseSelection, ShiftClickAfterShiftKeysKeepsTheirAnchor)
{
    // The key anchor is a caret position, the gap before byte 20, not a byte. Going forward from
    // it the first selected byte is 20, so the click on 32 selects 20 to 32. Going backward the
    // first one is 19, so the click on 16 selects 19 down to 16.
    ViewState v = MakeView();
    v.edit.editColumn = 1;
    v.layout.caretOffset = 20;
    for (int i = 0; i < 2; ++i)
        (void)NavigateKey(v, kGeometry, kSize, VK_LEFT, { .shift = true }); // bytes 18 and 19
    (void)MousePress(v, kGeometry, kSize, X(8), Y(2), true); // byte 32
    (void)MouseRelease(v, kGeometry, kSize, X(8), Y(2));
    EXPECT_EQ(v.selection.selStart, 20);
    EXPECT_EQ(v.selection.selEnd, 32);
    (void)MousePress(v, kGeometry, kSize, X(57), Y(1), true); // byte 16, before the anchor
    (void)MouseRelease(v, kGeometry, kSize, X(57), Y(1));
    EXPECT_EQ(v.selection.selStart, 19);
    EXPECT_EQ(v.selection.selEnd, 16);
    // And the keys go on from the click.
    (void)NavigateKey(v, kGeometry, kSize, VK_LEFT, { .shift = true });
    EXPECT_EQ(v.layout.caretOffset, 15);
    EXPECT_EQ(v.selection.selStart, 19);
    EXPECT_EQ(v.selection.selEnd, 15);
}

TEST(MouseSelection, ShiftKeysAfterADragKeepItsAnchorByte)
{
    // The drag leaves the caret alone, so the keys must go on from the selection's moving end.
    // Bytes 3 to 10 end at position 11; Shift+Right moves that to 12 and selects up to byte 11.
    // Home then goes to position 0, and the bytes before anchor 3 are 2 down to 0.
    ViewState v = MakeView();
    (void)MousePress(v, kGeometry, kSize, X(17), Y(0), false); // byte 3
    (void)MouseMove(v, kGeometry, kSize, X(38), Y(0)); // byte 10
    (void)MouseRelease(v, kGeometry, kSize, X(38), Y(0));
    (void)NavigateKey(v, kGeometry, kSize, VK_RIGHT, { .shift = true });
    EXPECT_EQ(v.layout.caretOffset, 12);
    EXPECT_EQ(v.selection.selStart, 3);
    EXPECT_EQ(v.selection.selEnd, 11);
    (void)NavigateKey(v, kGeometry, kSize, VK_HOME, { .shift = true }); // before the anchor: bytes 0 to 2
    EXPECT_EQ(v.selection.selStart, 2);
    EXPECT_EQ(v.selection.selEnd, 0);
    // A click without Shift forgets the anchor.
    (void)MousePress(v, kGeometry, kSize, X(17), Y(1), false);
    // A value of -1 means that no anchor is held.
    EXPECT_EQ(v.selection.keyAnchor, -1);
}

TEST(MouseSelection, AutoScrollBelowAndAbove)
{
    // The window is 4 * 16 = 64 pixels high, so y = 65 lies below it and asks for the timer. The
    // request is made once: scrollTimerOn remembers that the timer runs, and further moves outside
    // do not start it again.
    ViewState v = MakeView();
    (void)MousePress(v, kGeometry, kSize, X(8), Y(1), false);
    MouseResult r = MouseMove(v, kGeometry, kSize, X(8), 4 * 16 + 1);
    EXPECT_TRUE(r.startTimer);
    EXPECT_FALSE(MouseMove(v, kGeometry, kSize, X(8), 200).startTimer); // already running
    // Ten ticks are more than the six lines there are to scroll, so the limit on topLine is
    // reached.
    for (int tick = 0; tick < 10; ++tick)
        r = MouseTimer(v);
    EXPECT_EQ(v.layout.topLine, 6); // stops with the last line at the top
    EXPECT_TRUE(r.repaint);
    EXPECT_TRUE(r.vScroll);
    // Ticks move the window only; selEnd waits for the next move over a cell.
    EXPECT_EQ(v.selection.selEnd, 16); // the end does not follow the scrolling

    r = MouseMove(v, kGeometry, kSize, X(20), Y(0)); // back over a cell: byte 100 is the end
    EXPECT_TRUE(r.stopTimer);
    EXPECT_FALSE(v.mouse.scrollTimerOn);
    // A tick that arrives after the timer was stopped must not scroll.
    EXPECT_FALSE(MouseTimer(v).repaint);

    r = MouseMove(v, kGeometry, kSize, X(8), -3);
    EXPECT_TRUE(r.startTimer);
    (void)MouseTimer(v);
    EXPECT_EQ(v.layout.topLine, 5);
    r = MouseMove(v, kGeometry, kSize, X(3), Y(1)); // offset column: the timer keeps running
    EXPECT_FALSE(r.stopTimer);
    // The release has to clear both flags, even away from any cell, or scrolling would go on with
    // the button up.
    EXPECT_TRUE(v.mouse.scrollTimerOn);
    (void)MouseRelease(v, kGeometry, kSize, X(3), Y(1));
    EXPECT_FALSE(v.mouse.scrollTimerOn);
    EXPECT_FALSE(v.mouse.dragArmed);
}

} // namespace
} // namespace tavix
