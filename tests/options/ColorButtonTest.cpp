/*
 * Checks the colour button pixel by pixel. Draw has CColorButton paint into an image for a given
 * state, and ExpectPixels compares chosen points with fixed colours or with the palette's button
 * face. The drawing tests pass the state in directly, while the last test takes it from a real
 * widget. The coordinates are worked out for a 64 by 23 button, so they have to change together
 * with kWidth and kHeight.
 */
#include "app/options/ColorButton.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace tavix {
namespace {
constexpr int kWidth = 64;
constexpr int kHeight = 23;
const QColor kBlack(0, 0, 0);
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kRed(0xFF, 0, 0);

struct Pixel {
    int x;
    int y;
    QColor color; // an invalid colour stands for the button face
};

QImage Draw(const CColorButton& button, ColorButtonItem item)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // None of the expected constants has this colour, so a point that DrawItem leaves unpainted
    // shows up as a difference.
    image.fill(QColor(0x12, 0x34, 0x56));
    QPainter dc(&image);
    button.DrawItem(dc, item);
    return image;
}

void ExpectPixels(const QImage& image, const QColor& face, std::initializer_list<Pixel> pixels)
{
    for (const Pixel& p : pixels) {
        const QColor want = p.color.isValid() ? p.color : face;
        // name() gives #rrggbb without alpha, which also makes a failure readable.
        EXPECT_EQ(image.pixelColor(p.x, p.y).name(), want.name()) << "at " << p.x << "," << p.y;
    }
}

class ColorButtonDrawing : public ::testing::Test {
protected:
    // The low byte is red, so 0x0000FF is the same colour as kRed.
    void SetUp() override { button.SetColor(0x0000FF); }

    CColorButton button;
    // Must stay below `button`, whose palette it reads while the members are initialised in order.
    QColor face = button.palette().color(QPalette::Button);
    // Default-constructed and thus invalid, which ExpectPixels replaces by `face`.
    const QColor F; // the face
};

TEST_F(ColorButtonDrawing, Raised)
{
    // The flags are pressed, disabled and focused, in this order. The arrow is centred on row 23 /
    // 2 = 11 and loses a pixel on either side per row: 56 to 60, 57 to 59, then 58.
    const QImage image = Draw(button, { 0, 0, kWidth, kHeight, false, false, false });
    ExpectPixels(image, face,
        { // black bottom and right edges; the last point of a line is not drawn
            { 0, 22, kBlack }, { 62, 22, kBlack }, { 63, 22, kBlack }, { 63, 1, kBlack }, { 63, 0, F },
            // grey inner shadow, white highlight
            { 1, 21, kGrey }, { 61, 21, kGrey }, { 62, 2, kGrey }, { 62, 1, kWhite }, { 2, 1, kWhite },
            { 1, 1, kWhite }, { 1, 20, kWhite }, { 0, 0, F },
            // separator
            { 54, 4, kWhite }, { 54, 18, kWhite }, { 54, 19, F }, { 53, 10, kGrey },
            // arrow, m = 11
            { 60, 10, kBlack }, { 56, 10, kBlack }, { 55, 10, F }, { 59, 11, kBlack }, { 57, 11, kBlack },
            { 56, 11, F }, { 58, 12, kBlack }, { 57, 12, F },
            // swatch outline and colour
            { 5, 4, kBlack }, { 48, 18, kBlack }, { 49, 10, F }, { 6, 5, kRed }, { 47, 17, kRed },
            // no focus dots
            { 3, 3, F } });
}

TEST_F(ColorButtonDrawing, Pressed)
{
    const QImage image = Draw(button, { 0, 0, kWidth, kHeight, true, false, false });
    ExpectPixels(image, face,
        { { 0, 22, kGrey }, { 0, 1, kGrey }, { 0, 0, kGrey }, { 62, 0, kGrey }, { 63, 0, kWhite },
            { 63, 21, kWhite }, { 63, 22, kWhite }, { 2, 22, kWhite }, { 1, 22, F }, { 1, 21, kBlack },
            { 1, 2, kBlack }, { 1, 1, kBlack }, { 61, 1, kBlack }, { 62, 1, F },
            // everything inside moved one pixel right and down; m = 12
            { 55, 5, kWhite }, { 54, 5, kGrey }, { 61, 11, kBlack }, { 57, 11, kBlack }, { 60, 12, kBlack },
            { 59, 13, kBlack }, { 6, 5, kBlack }, { 49, 19, kBlack }, { 7, 6, kRed }, { 5, 4, F } });
}

TEST_F(ColorButtonDrawing, Disabled)
{
    // White runs down the arrow's right slope, (60,10), (59,11), (58,12), with grey to its left.
    const QImage image = Draw(button, { 0, 0, kWidth, kHeight, false, true, false });
    ExpectPixels(image, face,
        { { 60, 10, kWhite }, { 59, 10, kGrey }, { 56, 10, kGrey }, { 59, 11, kWhite }, { 58, 11, kGrey },
            { 57, 11, kGrey }, { 58, 12, kWhite },
            // no swatch
            { 5, 4, F }, { 10, 10, F }, { 48, 18, F } });
}

TEST_F(ColorButtonDrawing, Focused)
{
    // Dots fall on odd x along the top and odd y down the sides. (60,3) is black although 60 is
    // even, since it belongs to the right side.
    const QImage image = Draw(button, { 0, 0, kWidth, kHeight, false, false, true });
    ExpectPixels(image, face,
        { { 3, 3, kBlack }, { 4, 3, F }, { 5, 3, kBlack }, { 59, 3, kBlack }, { 60, 3, kBlack },
            { 3, 19, kBlack }, { 59, 19, kBlack }, { 3, 17, kBlack }, { 3, 18, F }, { 60, 17, kBlack },
            { 60, 19, F }, { 61, 3, F } });
}

TEST(ColorButton, PaintsItsOwnState)
{
    CColorButton button;
    button.resize(kWidth, kHeight);
    button.SetColor(0x0000FF);
    const QColor face = button.palette().color(QPalette::Button);
    // (10,10) lies inside the swatch: red while enabled, the face once disabled.
    EXPECT_EQ(button.grab().toImage().pixelColor(10, 10).name(), kRed.name());
    button.setDown(true);
    EXPECT_EQ(button.grab().toImage().pixelColor(0, 10).name(), kGrey.name());
    button.setDown(false);
    button.setEnabled(false);
    EXPECT_EQ(button.grab().toImage().pixelColor(10, 10).name(), face.name());
}
} // namespace
} // namespace tavix
