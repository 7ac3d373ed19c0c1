#pragma once

#include <cstdint>

namespace tavix {
// The presentation state of one view, grouped by job. Plain records: the
// pure functions of the editing, search and layout code work on them without
// a widget, and the view widget owns one ViewState.

// The layout members. Printing saves and restores this whole struct with one
// copy, the caret position included.
struct LayoutState {
    std::int32_t charWidth = 0; // width of one character cell, pixels
    std::int32_t lineHeight = 0; // height of one text line, pixels
    std::int32_t clientWidth = 0; // text area, without the vertical scroll bar
    std::int32_t clientHeight = 0; // text area, without the status and horizontal bars
    std::int32_t visibleColumns = 0; // character columns that fit, at least 1
    std::int32_t visibleLines = 0; // lines that fit, at least 1
    std::int64_t lineCount = 0; // lines of the document, counting the end position
    std::int32_t vScrollMax = 0; // the vertical bar's range, mapped onto the lines
    std::int32_t vScrollPos = 0; // the vertical bar's thumb position
    std::int32_t hScrollMax = 0; // lineLength - 1
    std::int32_t firstColumn = 0; // first character column shown
    std::int64_t topLine = 0; // first line shown
    std::int64_t caretOffset = 0; // 0 .. size; size is the end-of-file position
    std::int32_t caretNibble = 0; // hex column: 0 high digit, 1 low digit
    std::int32_t offsetGap = 2; // characters between offset and hex columns
    std::int32_t hexCharGap = 1; // characters between hex and character columns
    std::int32_t lineLength = 0; // characters in one full line
    // Bytes on one line: the setting, or what fits when it is automatic. Each
    // view keeps its own, so that its lines never follow another's width.
    std::int32_t bytesPerLine = 16;
};

// The selection: two inclusive ends, the anchor and the moving end, in
// either order. A selection made with Shift and the keys also keeps the
// position (before a byte) where it began; -1 when there is none.
struct SelectionState {
    bool selectionActive = false;
    std::int64_t selStart = 0;
    std::int64_t selEnd = 0;
    std::int64_t keyAnchor = -1;
};

// Typing state.
struct EditState {
    std::int32_t editColumn = 0; // 0 hex column, 1 character column
    bool insertMode = false; // insert, else overwrite
    bool pendingNibble = false; // the high digit of an inserted byte was typed
    // The typing run the next keystroke continues (one undo step), 0 when
    // the next keystroke starts one; caret movement and commands end it.
    std::uint64_t typingRun = 0;
};

// Mouse state of a press and drag.
struct MouseState {
    bool dragArmed = false;
    std::int32_t pressX = 0;
    std::int32_t pressY = 0;
    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
    bool scrollTimerOn = false;
};

struct ViewState {
    LayoutState layout;
    SelectionState selection;
    EditState edit;
    MouseState mouse;
};
} // namespace tavix
