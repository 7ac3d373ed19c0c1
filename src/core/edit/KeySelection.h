#pragma once

#include <cstdint>

#include "core/view/ViewState.h"

namespace tavix {
// The selection as two positions: the anchor where an extension began and
// the moving position, each before a byte (0 .. size). The bytes between
// them are selected; equal positions select nothing.
struct SelectionExtent {
    std::int64_t anchor = 0;
    std::int64_t moving = 0;
};

// The extent that Shift with a key or a click continues: the selection of
// the view (made by keys, by the mouse or by a command; a selection that
// did not come from the keys keeps its anchor byte), or the caret when
// there is none. Ends past the data of `size` bytes come back to its end.
SelectionExtent ExtentOf(const ViewState& view, std::int64_t size);

// Whether the active selection was made from `selection.keyAnchor`, and
// the caret stands at its moving position.
bool CaretEndsKeySelection(const ViewState& view, std::int64_t size);

// Selects the bytes between the two positions of `extent` (none when they
// are equal) and keeps its anchor for the next extension.
void SelectExtent(SelectionState& selection, const SelectionExtent& extent);

// A Shift+click on `byte` while a selection is active moves its moving end
// there; a selection made with the keys keeps its anchor position, so the
// bytes between the anchor and the click, that one included, are selected.
void ExtendToByte(SelectionState& selection, std::int64_t byte, std::int64_t size);
} // namespace tavix
