/*
 * Maps window pixels to bytes and runs mouse selection as a small state machine kept in the view.
 * A press on a byte arms a drag, moves carry its end along, timer ticks scroll while the pointer
 * is above or below the lines, and a release disarms it. A release at the very pixel of the press
 * is a click and places the caret. The results tell the window what timer, scroll and repaint work
 * is due.
 */
#include "core/edit/MouseSelection.h"

#include <algorithm>

#include "core/edit/KeySelection.h"

namespace tavix {
namespace {

// The end-of-file position can be hit but is no byte; with size 0 the upper bound is -1 and
// nothing passes.
bool IsByte(const MouseHit& h, std::int64_t size)
{
    return h.hit && h.position >= 0 && h.position <= size - 1;
}

} // namespace

MouseHit HitTest(const LayoutState& l, const EditGeometry& g, std::int32_t x, std::int32_t y)
{
    MouseHit h;
    if (l.charWidth <= 0 || l.lineHeight <= 0)
        return h;
    const std::int64_t column = std::int64_t{ x / l.charWidth } + l.firstColumn;
    const std::int64_t line = std::int64_t{ y / l.lineHeight } + l.topLine;
    const std::int64_t lineStart = line * g.bytesPerLine;
    const std::int32_t hexStart = g.HexStart(l);
    const std::int32_t charStart = g.CharStart(l);
    if (column >= hexStart && column <= hexStart + 3 * g.bytesPerLine - 2) {
        h.area = MouseArea::Hex;
        // A byte takes two digits and a gap: columns 0, 1, 2 and 3 from hexStart give cells 1, 2,
        // 3 and 4, which are byte 0 digit 0, byte 0 digit 1, a gap, and byte 1 digit 0.
        const std::int64_t cell = column - hexStart + 1;
        if (cell % 3 != 0) {
            h.hit = true;
            h.position = lineStart + cell / 3;
            h.digit = static_cast<std::int32_t>(cell % 3 - 1);
        }
    } else if (column >= charStart && column <= g.LineLength(l) - 1) {
        h.area = MouseArea::Char;
        h.hit = true;
        h.position = lineStart + (column - charStart);
    }
    if (h.hit && h.position < 0)
        h.hit = false;
    return h;
}

MouseResult MousePress(
    ViewState& view, const EditGeometry& g, std::int64_t size, std::int32_t x, std::int32_t y, bool shift)
{
    MouseResult r;
    MouseState& m = view.mouse;
    SelectionState& s = view.selection;
    m.pressX = x;
    m.pressY = y;
    const MouseHit h = HitTest(view.layout, g, x, y);
    if (shift) {
        if (IsByte(h, size)) {
            if (!s.selectionActive) {
                s.selectionActive = true;
                // A caret left past the end by another view anchors at the end.
                s.selStart = std::min(view.layout.caretOffset, size);
            }
            ExtendToByte(s, h.position, size);
        }
        return r;
    }
    if (!h.hit)
        return r;
    // A hit past the last byte still drops the selection but arms no drag; a press on a gap has
    // already returned and keeps it.
    s.selectionActive = false;
    s.keyAnchor = -1;
    if (IsByte(h, size)) {
        m.dragArmed = true;
        s.selStart = s.selEnd = h.position;
    }
    return r;
}

MouseResult MouseMove(
    ViewState& view, const EditGeometry& g, std::int64_t size, std::int32_t x, std::int32_t y)
{
    MouseResult r;
    MouseState& m = view.mouse;
    const LayoutState& l = view.layout;
    m.mouseX = x;
    m.mouseY = y;
    if (!m.dragArmed)
        return r;
    view.selection.selectionActive = true;
    r.dragging = true;
    if (std::int64_t{ y } > std::int64_t{ l.visibleLines } * l.lineHeight || y < 0) {
        // Requested only when not yet running, so further moves outside do not restart it.
        r.startTimer = !m.scrollTimerOn;
        m.scrollTimerOn = true;
        return r;
    }
    const MouseHit h = HitTest(l, g, x, y);
    if (h.area == MouseArea::None)
        return r;
    r.stopTimer = true;
    m.scrollTimerOn = false;
    if (IsByte(h, size)) {
        view.selection.selEnd = h.position;
        r.repaint = true;
    }
    return r;
}

// Scrolls one line per tick and leaves selEnd alone; MouseMove sets it once the pointer is over a
// byte again.
MouseResult MouseTimer(ViewState& view)
{
    MouseResult r;
    LayoutState& l = view.layout;
    const MouseState& m = view.mouse;
    if (!view.selection.selectionActive || !m.scrollTimerOn)
        return r;
    if (std::int64_t{ m.mouseY } > std::int64_t{ l.lineHeight } * l.visibleLines) {
        if (l.topLine < l.lineCount - 1)
            ++l.topLine;
    } else if (m.mouseY < 0) {
        if (l.topLine > 0)
            --l.topLine;
    } else {
        return r;
    }
    r.vScroll = true;
    r.repaint = true;
    return r;
}

MouseResult MouseRelease(
    ViewState& view, const EditGeometry& g, std::int64_t size, std::int32_t x, std::int32_t y)
{
    MouseResult r;
    MouseState& m = view.mouse;
    LayoutState& l = view.layout;
    r.released = true;
    r.stopTimer = true;
    m.scrollTimerOn = false;
    m.dragArmed = false;
    if (x != m.pressX || y != m.pressY)
        return r;
    const MouseHit h = HitTest(l, g, x, y);
    // A position equal to size passes, so a click can put the caret where typing appends.
    // Shift+clicks come through here as well and move the caret.
    if (!h.hit || h.position > size)
        return r;
    l.caretOffset = h.position;
    if (h.area == MouseArea::Hex) {
        l.caretNibble = h.digit;
        view.edit.editColumn = 0;
    } else {
        view.edit.editColumn = 1;
    }
    r.repaint = true;
    return r;
}
} // namespace tavix
