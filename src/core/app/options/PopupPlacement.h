#pragma once

#include <cstdint>

namespace tavix {
// A rectangle in screen pixels; right and bottom are exclusive.
struct PixelRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Where a popup of the given size opens for a button: its top-left corner at
// the button's bottom-left corner; above the button instead when it would run
// off the bottom of the screen, and pushed left to the screen's right edge
// when it would run off the right.
PixelPoint PlacePopup(
    const PixelRect& button, std::int32_t width, std::int32_t height, const PixelRect& screen);
} // namespace tavix
