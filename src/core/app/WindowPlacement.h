#pragma once

#include <vector>

namespace tavix {
// Where the main window was when the editor ended, to open there again.

struct PlaceRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PlaceRect&) const = default;
};

struct WindowPlacement {
    bool known = false; // false: never kept, the window takes its default size
    PlaceRect frame; // the main window when not maximised
    bool maximized = false;
    bool documentsMaximized = false; // the document windows were maximised
};

// `frame` as it may be shown on `screens` (their available areas, the
// primary first): kept where enough of it lies on one screen to be seen and
// dragged, otherwise moved onto the primary screen, made smaller where it
// does not fit. Kept as it is when there is no screen.
PlaceRect OnScreen(const PlaceRect& frame, const std::vector<PlaceRect>& screens);
} // namespace tavix
