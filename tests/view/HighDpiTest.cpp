#include <QAction>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include "AppSession.h"
#include "ViewTestAccess.h"
#include "app/BynexApp.h"
#include "app/MainFrame.h"
#include "app/options/ColorButton.h"
#include "core/view/LineComposition.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
// At a device pixel ratio of 2 (run with QT_SCALE_FACTOR=2) every part of a
// view lies on whole device pixels of its cells: selection, grid lines,
// marker and glyphs.
namespace {
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kYellow = qRgb(255, 255, 0); // default selection background
const QRgb kGrey = qRgb(192, 192, 192); // default separator

class HighDpi : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = dir.filePath("data.bin");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes;
        for (int i = 0; i < 64; ++i)
            bytes.append(static_cast<char>("0123456789ABCDEF"[i % 16]));
        file.write(bytes);
        file.close();
        App().settings.autoBytesPerLine = kFixedBytesPerLine;
        App().settings.bytesPerLine = 16;
        doc = App().OpenDocumentFile(path);
        ASSERT_NE(doc, nullptr);
        view = doc->Views().front();
        ASSERT_EQ(view->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
        ViewTestAccess::RecalcLayout(*view);
    }
    // The view as drawn, in device pixels.
    QImage Shot() const { return view->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The device column of the left edge of text column `col`.
    int Edge(int col) const
    {
        return 2 * ((col - view->State().layout.firstColumn) * view->State().layout.charWidth + 2);
    }
    // A device row at the top of text line `line`, above the glyphs.
    int TopRow(int line) const { return 2 * (line * view->State().layout.lineHeight + 2); }
    int HexStart() const { return App().settings.offsetLength + view->State().layout.offsetGap; }
    int CharStart() const
    {
        return HexStart() + 3 * App().settings.bytesPerLine + view->State().layout.hexCharGap;
    }

    QTemporaryDir dir;
    AppSession session;
    CBynexDoc* doc = nullptr;
    CBynexView* view = nullptr;
};

// The first and last device column of colour `rgb` in row `y` from `from` to `to`.
std::pair<int, int> Span(const QImage& img, int y, QRgb rgb, int from, int to)
{
    int first = -1, last = -1;
    for (int x = from; x < to && x < img.width(); ++x)
        if (img.pixel(x, y) == rgb) {
            if (first < 0)
                first = x;
            last = x;
        }
    return { first, last };
}

TEST_F(HighDpi, SelectionAndGridLinesLieOnTheCells)
{
    view->SelectRange(2, 5); // bytes 2 to 5 of the first line
    const QImage img = Shot();
    ASSERT_EQ(img.width(), 2 * view->width());
    const int row = TopRow(0);
    const auto [first, last] = Span(img, row, kYellow, 0, Edge(CharStart()));
    EXPECT_EQ(first, Edge(HexStart() + 3 * 2));
    EXPECT_EQ(last + 1, Edge(HexStart() + 3 * 6));
    EXPECT_EQ(img.pixel(first - 1, row), kWhite);
    // The selected characters too.
    const auto [cfirst, clast] = Span(img, row, kYellow, Edge(CharStart()), Edge(CharStart() + 16));
    EXPECT_EQ(cfirst, Edge(CharStart() + 2));
    EXPECT_EQ(clast + 1, Edge(CharStart() + 6));

    // Each grid line is two whole device pixels of the separator colour,
    // in the middle of the cell between two groups of four.
    const int cw = view->State().layout.charWidth;
    const int middle = TopRow(1) + view->State().layout.lineHeight;
    for (int k = 0; k <= App().settings.bytesPerLine / 4; ++k) {
        const int x = 2 * ((HexStart() + 12 * k) * cw - cw / 2 + 2);
        const auto [gfirst, glast] = Span(img, middle, kGrey, x - 4, x + 4);
        EXPECT_EQ(glast - gfirst + 1, 2) << k;
        EXPECT_EQ(gfirst, x) << k;
    }
}

TEST_F(HighDpi, MarkerAndGlyphsStayInsideTheirCells)
{
    const QImage img = Shot();
    // The caret's byte inverted in the character column: white turns black.
    const int row = TopRow(0);
    const int left = Edge(CharStart());
    const int right = Edge(CharStart() + 1);
    // (Its first pixel column is the second line of the double grid line.)
    EXPECT_EQ(img.pixel(left - 1, row), kWhite);
    EXPECT_EQ(img.pixel(left + 2, row), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(right - 1, row), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(right, row), kWhite);

    // No ink in the blank cell after each pair of digits of the second line,
    // but where the grid line runs.
    const int top = TopRow(1);
    const int bottom = TopRow(2);
    int inkRows = 0;
    for (int i = 0; i < App().settings.bytesPerLine; ++i) {
        const int from = Edge(HexStart() + 3 * i + 2);
        const int to = Edge(HexStart() + 3 * i + 3);
        for (int y = top; y < bottom; ++y)
            for (int x = from; x < to; ++x) {
                const QRgb c = img.pixel(x, y);
                EXPECT_TRUE(c == kWhite || c == kGrey) << "byte " << i << " at " << x << "," << y;
            }
        // The digits themselves have ink.
        for (int y = top; y < bottom; ++y)
            inkRows += Span(img, y, qRgb(0, 0, 0), Edge(HexStart() + 3 * i), from).first >= 0;
    }
    EXPECT_GT(inkRows, 0);
}

// Every edge of the colour button covers whole device pixels: at ratio 2 it
// is its drawing at ratio 1 with each pixel doubled.
TEST(HighDpiColorButton, IsItsDrawingAtRatioOneDoubled)
{
    CColorButton button;
    button.SetColor(0x0000FF);
    for (bool down : { false, true }) {
        const ColorButtonItem item{ 0, 0, 64, 23, down, false, true };
        QImage one(64, 23, QImage::Format_RGB32);
        QImage two(128, 46, QImage::Format_RGB32);
        two.setDevicePixelRatio(2);
        for (QImage* image : { &one, &two }) {
            image->fill(Qt::black);
            QPainter dc(image);
            button.DrawItem(dc, item);
        }
        two.setDevicePixelRatio(1);
        EXPECT_EQ(two, one.scaled(128, 46, Qt::IgnoreAspectRatio, Qt::FastTransformation)) << down;
    }
}

TEST_F(HighDpi, ToolbarPicturesAreDrawnAtTheDeviceResolution)
{
    int pictures = 0;
    for (QAction* action : App().MainFrame()->ToolBar()->actions()) {
        if (action->icon().isNull())
            continue;
        const QPixmap pixmap = action->icon().pixmap(QSize(16, 16), 2.0);
        EXPECT_EQ(pixmap.size(), QSize(32, 32)) << action->text().toStdString();
        ++pictures;
    }
    EXPECT_EQ(pictures, 10);
}
} // namespace
} // namespace tavix
