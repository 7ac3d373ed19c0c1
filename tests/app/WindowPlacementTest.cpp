#include <gtest/gtest.h>

#include "core/app/WindowPlacement.h"

namespace tavix {
namespace {
TEST(WindowPlacement, AWindowOffEveryScreenIsBroughtBack)
{
    const std::vector<PlaceRect> screens = { { 0, 0, 1920, 1080 }, { 1920, 0, 1280, 1024 } };
    const struct {
        PlaceRect frame;
        PlaceRect placed;
    } cases[] = {
        { { 100, 50, 800, 600 }, { 100, 50, 800, 600 } }, // on the first screen
        { { 2000, 100, 800, 600 }, { 2000, 100, 800, 600 } }, // on the second
        { { 1500, 100, 800, 600 }, { 1500, 100, 800, 600 } }, // across both
        { { -700, 100, 800, 600 }, { -700, 100, 800, 600 } }, // 100 pixels still show
        { { -750, 100, 800, 600 }, { 0, 100, 800, 600 } }, // too little shows
        { { 5000, 3000, 800, 600 }, { 1120, 480, 800, 600 } }, // off every screen
        { { 100, -20, 800, 600 }, { 100, 0, 800, 600 } }, // the title bar above the screen
        { { 100, 1070, 800, 600 }, { 100, 480, 800, 600 } }, // only the title bar shows
        { { -10000, -10000, 4000, 3000 }, { 0, 0, 1920, 1080 } }, // larger than the screen
        { { 2147483000, 2147483000, 800, 600 }, { 1120, 480, 800, 600 } }, // no overflow
    };
    for (const auto& c : cases)
        EXPECT_EQ(OnScreen(c.frame, screens), c.placed) << c.frame.x << "," << c.frame.y;
    EXPECT_EQ(OnScreen({ 5000, 5000, 10, 10 }, {}), (PlaceRect{ 5000, 5000, 10, 10 }));
}
} // namespace
} // namespace tavix
