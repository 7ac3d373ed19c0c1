/*
 * Opens a popup below its button and corrects each axis separately, adding in 64 bits so that the
 * edge tests cannot overflow.
 */
#include "core/app/options/PopupPlacement.h"

namespace tavix {
PixelPoint PlacePopup(
    const PixelRect& button, std::int32_t width, std::int32_t height, const PixelRect& screen)
{
    PixelPoint p{ button.left, button.bottom };
    const std::int64_t bottom = std::int64_t{ p.y } + height;
    // For a button from 680 to 700, height 100 and screen bottom 780, 800 is too low, so y becomes
    // 580.
    if (bottom > screen.bottom)
        p.y = button.top - height;
    const std::int64_t right = std::int64_t{ p.x } + width;
    if (right > screen.right)
        p.x = screen.right - width;
    return p;
}
} // namespace tavix
