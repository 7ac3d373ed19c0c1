#include "core/app/WindowPlacement.h"

#include <algorithm>

namespace tavix {
namespace {
// How much of a window must be on a screen for it to be found and grabbed.
constexpr int kMinVisibleWidth = 100;
constexpr int kMinVisibleHeight = 40;

long long Overlap(int from, int length, int areaFrom, int areaLength)
{
    const long long start = std::max<long long>(from, areaFrom);
    const long long end = std::min<long long>(
        static_cast<long long>(from) + length, static_cast<long long>(areaFrom) + areaLength);
    return std::max(0LL, end - start);
}

bool Visible(const PlaceRect& frame, const PlaceRect& screen)
{
    // Its top edge, where the title bar is, must be on the screen.
    const bool topOnScreen = frame.y >= screen.y && frame.y < screen.y + screen.height;
    return topOnScreen
        && Overlap(frame.x, frame.width, screen.x, screen.width) >= std::min(kMinVisibleWidth, frame.width)
        && Overlap(frame.y, frame.height, screen.y, screen.height)
        >= std::min(kMinVisibleHeight, frame.height);
}
} // namespace

PlaceRect OnScreen(const PlaceRect& frame, const std::vector<PlaceRect>& screens)
{
    if (screens.empty())
        return frame;
    for (const PlaceRect& screen : screens)
        if (Visible(frame, screen))
            return frame;
    const PlaceRect& primary = screens.front();
    PlaceRect placed = frame;
    placed.width = std::clamp(frame.width, 1, std::max(1, primary.width));
    placed.height = std::clamp(frame.height, 1, std::max(1, primary.height));
    placed.x = std::clamp(frame.x, primary.x, primary.x + primary.width - placed.width);
    placed.y = std::clamp(frame.y, primary.y, primary.y + primary.height - placed.height);
    return placed;
}
} // namespace tavix
