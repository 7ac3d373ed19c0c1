#pragma once

#include <cstdint>

#include "core/edit/EditGeometry.h"
#include "core/view/ViewState.h"

namespace tavix {
// Where a point of the text area falls.
enum class MouseArea {
    None, // offset column, gaps between the columns, right of the line
    Hex, // the hexadecimal column, the blanks after the pairs included
    Char, // the character column
};

struct MouseHit {
    MouseArea area = MouseArea::None;
    bool hit = false; // on a digit or a character, not on a blank
    std::int64_t position = 0; // byte offset; may lie at or past the end
    std::int32_t digit = 0; // hex column: 0 high, 1 low
};

// Hit test of the point (x, y) in pixels of the view, 0 at its top left.
MouseHit HitTest(const LayoutState& layout, const EditGeometry& geometry, std::int32_t x, std::int32_t y);

// What the widget does after a mouse rule ran.
struct MouseResult {
    bool repaint = false; // Repaint(-1)
    bool vScroll = false; // UpdateVScrollPos
    bool dragging = false; // hold the mouse, I-beam cursor
    bool startTimer = false; // start the auto-scroll timer
    bool stopTimer = false; // stop it
    bool released = false; // the mouse is let go: the arrow cursor
};

// The left button went down at (x, y), with or without Shift, on a document
// of `size` bytes.
MouseResult MousePress(ViewState& view, const EditGeometry& geometry, std::int64_t size, std::int32_t x,
    std::int32_t y, bool shift);
// The mouse moved to (x, y) (the button held or not).
MouseResult MouseMove(
    ViewState& view, const EditGeometry& geometry, std::int64_t size, std::int32_t x, std::int32_t y);
// One tick of the auto-scroll timer.
MouseResult MouseTimer(ViewState& view);
// The left button came up at (x, y); the timer stops and the mouse is let go.
MouseResult MouseRelease(
    ViewState& view, const EditGeometry& geometry, std::int64_t size, std::int32_t x, std::int32_t y);
} // namespace tavix
