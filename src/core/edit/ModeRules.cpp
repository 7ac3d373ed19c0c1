/*
 * Sets a view's selection, caret and scroll position for selecting bytes, undo or redo, reloading
 * and shrinking. Only the document's size comes in; its bytes are not read. Selection ends are
 * inclusive, so the last is size - 1, while the caret may stand at size itself. The selecting
 * functions return the scrolling and repainting that is due.
 */
#include "core/edit/ModeRules.h"

#include <algorithm>

#include "core/edit/Navigation.h"
#include "core/view/ViewLayout.h"

namespace tavix {
ViewRefresh SelectAll(ViewState& view, const EditGeometry& geometry, std::int64_t size)
{
    ViewRefresh r;
    if (size <= 0)
        return r;
    view.selection.selectionActive = true;
    view.selection.selStart = 0;
    view.selection.selEnd = size - 1;
    r.Append(ScrollToSelEnd(view, geometry));
    r.Repaint(-1);
    return r;
}

ViewRefresh SelectBytes(
    ViewState& view, const EditGeometry& geometry, std::int64_t size, std::int64_t start, std::int64_t end)
{
    ViewRefresh r;
    const std::int64_t last = size - 1;
    if (std::min(start, end) > last || std::max(start, end) < 0)
        return r;
    SelectionState& s = view.selection;
    s.selStart = std::clamp<std::int64_t>(start, 0, last);
    // Both ends are clamped separately, so their order survives: 12 and 4 in 10 bytes become 9 and
    // 4, and the line of byte 4 is shown.
    s.selEnd = std::clamp<std::int64_t>(end, 0, last);
    s.selectionActive = true;
    LayoutState& l = view.layout;
    l.topLine = TopLineShowing(l.topLine, l.visibleLines, s.selEnd / geometry.bytesPerLine);
    r.vScroll = true;
    r.Repaint(-1);
    return r;
}

ViewRefresh ShowHistoryStep(
    ViewState& view, const EditGeometry& geometry, std::int64_t size, const DocChange& change)
{
    // Left set, it would make the next hexadecimal digit in insert mode overwrite the low half of
    // the byte at the new caret.
    view.edit.pendingNibble = false;
    LayoutState& l = view.layout;
    l.caretOffset = change.pos;
    l.caretNibble = 0;
    view.selection.selectionActive = false;
    // The moving end is the first byte, so that the view shows it.
    if (change.inserted > 0)
        return SelectBytes(view, geometry, size, change.pos + change.inserted - 1, change.pos);
    l.topLine = TopLineShowing(l.topLine, l.visibleLines, l.caretOffset / geometry.bytesPerLine);
    ViewRefresh r;
    r.vScroll = true;
    r.Repaint(-1);
    return r;
}

void ResetViewAfterRevert(ViewState& view)
{
    LayoutState& l = view.layout;
    l.vScrollMax = l.vScrollPos = l.hScrollMax = 0;
    l.firstColumn = l.topLine = 0;
    l.caretOffset = l.caretNibble = 0;
    view.selection.selectionActive = false;
}

void KeepViewInside(ViewState& view, const EditGeometry& geometry, std::int64_t size)
{
    LayoutState& l = view.layout;
    l.caretOffset = std::clamp<std::int64_t>(l.caretOffset, 0, size);
    SelectionState& s = view.selection;
    if (s.selectionActive) {
        // With no bytes the limits below would be 0 and -1, which std::clamp does not allow.
        if (size == 0) {
            s.selectionActive = false;
        } else {
            s.selStart = std::clamp<std::int64_t>(s.selStart, 0, size - 1);
            s.selEnd = std::clamp<std::int64_t>(s.selEnd, 0, size - 1);
        }
    }
    l.topLine = std::clamp<std::int64_t>(l.topLine, 0, size / geometry.bytesPerLine);
}
} // namespace tavix
