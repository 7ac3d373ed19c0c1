/*
 * Converts between two forms of a selection: inclusive end bytes in SelectionState, and positions
 * between bytes in SelectionExtent. ExtentOf reads the state into positions and SelectExtent
 * writes them back, with keyAnchor remembering the fixed position between calls.
 */
#include "core/edit/KeySelection.h"

#include <algorithm>

namespace tavix {
namespace {

// The anchor end of the inclusive selection that runs from position
// `anchor` to the byte `moving end`.
std::int64_t AnchorByte(std::int64_t anchor, std::int64_t movingEnd)
{
    // Anchor 5 gives start byte 5 when the moving end is byte 7, but byte 4 when it is byte 3,
    // since byte 5 lies after the anchor.
    return movingEnd >= anchor ? anchor : anchor - 1;
}

// Whether the active selection was made from the kept key anchor.
bool FromKeyAnchor(const SelectionState& s, std::int64_t size)
{
    return s.keyAnchor >= 0 && s.keyAnchor <= size && s.selStart == AnchorByte(s.keyAnchor, s.selEnd);
}

} // namespace

SelectionExtent ExtentOf(const ViewState& view, std::int64_t size)
{
    const SelectionState& s = view.selection;
    if (!s.selectionActive) {
        const std::int64_t caret = std::clamp<std::int64_t>(view.layout.caretOffset, 0, size);
        return { caret, caret };
    }
    const std::int64_t end = std::clamp<std::int64_t>(s.selEnd, 0, size);
    std::int64_t anchor = 0;
    // The kept anchor settles a one-byte selection: start and end both 4 with anchor 5 mean
    // positions 5 to 4, which the bytes alone would read as 4 to 5.
    if (FromKeyAnchor(s, size))
        anchor = s.keyAnchor;
    else
        anchor = std::clamp<std::int64_t>(s.selStart, 0, size) + (s.selEnd < s.selStart ? 1 : 0);
    const std::int64_t moving = end >= anchor ? end + 1 : end;
    return { std::min(anchor, size), std::min(moving, size) };
}

bool CaretEndsKeySelection(const ViewState& view, std::int64_t size)
{
    return view.selection.selectionActive && FromKeyAnchor(view.selection, size)
        && view.layout.caretOffset == ExtentOf(view, size).moving;
}

void SelectExtent(SelectionState& s, const SelectionExtent& e)
{
    s.keyAnchor = e.anchor;
    if (e.moving == e.anchor) {
        s.selectionActive = false;
        return;
    }
    s.selectionActive = true;
    s.selEnd = e.moving > e.anchor ? e.moving - 1 : e.moving;
    s.selStart = AnchorByte(e.anchor, s.selEnd);
}

void ExtendToByte(SelectionState& s, std::int64_t byte, std::int64_t size)
{
    // Tested before selEnd changes, because the test compares selStart with the old end. With
    // anchor 5, a click on byte 2 selects bytes 2 to 4.
    if (FromKeyAnchor(s, size))
        s.selStart = AnchorByte(s.keyAnchor, byte);
    s.selEnd = byte;
}
} // namespace tavix
