/*
 * Checks where a popup goes relative to its button, as a table of rectangles. It goes below the
 * button, flush with its left edge; where it would pass the bottom of the screen it goes above,
 * and where it would pass the right edge it is shifted left.
 */
#include "core/app/options/PopupPlacement.h"

#include <gtest/gtest.h>

namespace tavix {
namespace {
struct Case {
    const char* name;
    PixelRect button;
    PixelRect screen;
    PixelPoint expected;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class PopupPlacement : public ::testing::TestWithParam<Case> { };

// The popup is 74 x 118 pixels in every case.
TEST_P(PopupPlacement, KeepsThePopupOnTheScreen)
{
    const Case& c = GetParam();
    const PixelPoint p = PlacePopup(c.button, 74, 118, c.screen);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
}

constexpr PixelRect kScreen{ 0, 0, 1920, 1080 };

// Right and bottom edges are exclusive. At y 962 the popup ends at 962 + 118 = 1080 and just fits;
// below 1023 it would end at 1141, so it goes to 1000 - 118 = 882. The furthest x is 1920 - 74 =
// 1846, or 3840 - 74 = 3766 on the second screen.
INSTANTIATE_TEST_SUITE_P(Table, PopupPlacement,
    ::testing::Values(Case{ "BelowTheButton", { 100, 100, 164, 123 }, kScreen, { 100, 123 } },
        Case{ "FitsExactlyAtTheBottom", { 100, 939, 164, 962 }, kScreen, { 100, 962 } },
        Case{ "AboveTheButtonNearTheBottom", { 100, 1000, 164, 1023 }, kScreen, { 100, 882 } },
        Case{ "PushedLeftNearTheRightEdge", { 1870, 100, 1934, 123 }, kScreen, { 1846, 123 } },
        Case{ "FitsExactlyAtTheRight", { 1846, 100, 1910, 123 }, kScreen, { 1846, 123 } },
        Case{ "BottomRightCorner", { 1870, 1050, 1934, 1073 }, kScreen, { 1846, 932 } },
        Case{ "SecondScreenRightEdge", { 3800, 100, 3864, 123 }, { 1920, 0, 3840, 1080 }, { 3766, 123 } }),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
} // namespace tavix
