#pragma once

#include <cstdint>

#include "core/edit/EditGeometry.h"
#include "core/edit/ViewRefresh.h"
#include "core/view/ViewState.h"

namespace tavix {
// The eight navigation keys, by their virtual key numbers.
enum NavigationKey : int {
    VK_PRIOR = 0x21, // Page Up
    VK_NEXT = 0x22, // Page Down
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
};

bool IsNavigationKey(int key);

// The modifiers a navigation key looks at. Ctrl matters to Home and End
// alone (start and end of the data).
struct NavigationMods {
    bool shift = false;
    bool ctrl = false;
};

// Moves the caret for one navigation key on a document of `size` bytes and
// keeps it on screen. Without Shift, a key while a selection is active
// first ends the selection at its moving end. With Shift, the caret moves
// by whole bytes and the selection runs from the anchor to the caret.
// Other keys change nothing.
ViewRefresh NavigateKey(
    ViewState& view, const EditGeometry& geometry, std::int64_t size, int key, NavigationMods mods = {});

// Puts the caret on `offset` (0 .. size; the high digit, the column kept),
// ends the selection and brings the line into view as Home does.
ViewRefresh GoToOffset(ViewState& view, const EditGeometry& geometry, std::int64_t size, std::int64_t offset);

// Scrolls horizontally so that the caret's column is shown.
ViewRefresh ScrollToCaretColumn(ViewState& view, const EditGeometry& geometry);

// While a selection is active, scrolls vertically so that the line of its
// moving end is shown.
ViewRefresh ScrollToSelEnd(ViewState& view, const EditGeometry& geometry);
} // namespace tavix
