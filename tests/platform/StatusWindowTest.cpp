/*
 * Draws a status bar into an image and measures where the dark pixels of each part lie, since
 * leading tabs choose the alignment: none is left, one is centred, two are right.
 */
#include <QImage>

#include <gtest/gtest.h>

#include "platform/StatusWindow.h"

namespace tavix {
namespace {
// Leftmost and rightmost columns with text ink inside [from, to).
std::pair<int, int> InkSpan(const QImage& image, int from, int to)
{
    // Stays 4 pixels inside the part so that borders are not taken for text. Both results remain
    // -1 when no dark pixel is found.
    int first = -1, last = -1;
    for (int x = from + 4; x < to - 4; ++x)
        for (int y = 4; y < image.height() - 4; ++y)
            if (image.pixelColor(x, y).lightness() < 100) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return { first, last };
}

TEST(StatusWindow, TabsCentreAndRightAlign)
{
    StatusWindow bar;
    bar.resize(600, bar.sizeHint().height());
    // The numbers are right edges; -1 extends the last part to the bar's end, here 600.
    bar.SetParts({ 200, 400, -1 });
    bar.SetPartText(0, "left");
    bar.SetPartText(1, "\tmiddle");
    bar.SetPartText(2, "\t\tright");
    EXPECT_EQ(bar.PartText(1), "\tmiddle");
    const QImage image = bar.grab().toImage();

    const auto [l0, r0] = InkSpan(image, 0, 200);
    EXPECT_GE(l0, 0);
    EXPECT_LT(l0, 20);
    const auto [l1, r1] = InkSpan(image, 200, 400);
    // The part runs from 200 to 400, so centred text has its middle near 300.
    EXPECT_NEAR((l1 + r1) / 2, 300, 6);
    const auto [l2, r2] = InkSpan(image, 400, 600);
    EXPECT_GT(r2, 580);
    EXPECT_GT(l2, 500);
}
} // namespace
} // namespace tavix
