/*
 * Drives the hex view widget through layout, scrolling, selection, caret and painting, and checks
 * the resulting state and pixels. Hidden views laid out by hand serve where state or a drawing
 * into an image is enough; tests of focus, popups and screen contents use a shown window. Helpers
 * turn character columns and line numbers into pixels, so expectations follow whatever font the
 * machine has. Some tests write the view's state directly through ViewTestAccess and then ask for
 * the layout, repaint or drawing themselves.
 */
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DocBytes.h"
#include "SettingsFixture.h"
#include "ViewTestAccess.h"
#include "app/ViewCommands.h"
#include "core/base/Allocation.h"
#include "doc/BynexDoc.h"
#include "edit/ViewInput.h"
#include "platform/StatusWindow.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kYellow(255, 255, 0); // default selection background
const QColor kGrey(192, 192, 192); // default separator
const QColor kRed(255, 0, 0); // default bookmark colour

class ViewTest : public SettingsFixture {
protected:
    ViewTest()
        : SettingsFixture(8, 4)
    {
    }
    void TearDown() override
    {
        // The view may be a child of the window, which would delete it along with itself and leave
        // the unique_ptr with a dangling pointer. Deleting the child first takes it out of the
        // parent.
        view.reset();
        window.reset();
    }

    // `size` bytes of "ABC...Z" over and over, with a space at offset `space`
    // when one is given.
    void Fill(std::int32_t size, std::int32_t space = -1)
    {
        // The default of -1 matches no index, so no space is written. A space gives a character
        // cell without a glyph, where the background colour can be sampled.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        for (std::int32_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t>(i == space ? ' ' : 'A' + i % 26);
        ASSERT_TRUE(SetDocBytes(doc, bytes));
    }

    // A hidden view laid out for w x h.
    CBynexView& MakeView(int w = 600, int h = 400)
    {
        // Replaces an earlier view, so a reference returned by a previous call is no longer valid.
        view = std::make_unique<CBynexView>(&doc, settings, ViewCommandMaps());
        ViewTestAccess::Layout(*view, w, h);
        return *view;
    }

    // A shown, focused view in a window of its own; its caret does not blink.
    CBynexView& ShowView(int w = 600, int h = 400)
    {
        // A flash time of 0 turns blinking off; otherwise the caret could be missing from a screen
        // image, depending on the moment it is taken.
        QApplication::setCursorFlashTime(0);
        window = std::make_unique<QWidget>();
        window->resize(w, h);
        view = std::make_unique<CBynexView>(&doc, settings, ViewCommandMaps(), window.get());
        view->setGeometry(0, 0, w, h);
        window->show();
        window->activateWindow();
        // Focus is only given to a widget in the active window, so activation is awaited first.
        // Both waits use EXPECT because the function returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        view->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }));
        return *view;
    }

    QImage Render(CBynexView& v)
    {
        QImage image(v.State().layout.clientWidth, v.State().layout.clientHeight, QImage::Format_RGB32);
        // Magenta is not one of the colours expected here, so a pixel that the view leaves
        // unpainted fails the comparisons.
        image.fill(Qt::magenta);
        QPainter p(&image);
        v.OnDraw(p);
        return image;
    }

    // Left edge of a character column and top of a line, in pixels.
    int X(const CBynexView& v, int column) const
    {
        // The 2 pixels are the sunken edge around the text. Horizontal scrolling moves the result
        // left, and it can become negative for columns scrolled out of view.
        return (column - v.State().layout.firstColumn) * v.State().layout.charWidth + 2;
    }
    int Y(const CBynexView& v, std::int64_t line) const
    {
        // The top line is subtracted in 64 bits and only the small difference is narrowed to int.
        return static_cast<int>(line - v.State().layout.topLine) * v.State().layout.lineHeight + 2;
    }

    CBynexDoc doc;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<CBynexView> view;
};

// Columns for offset length 4 and 8 bytes per line.
constexpr int kHexStart = 6;
// Eight pairs of three columns follow the offset and its two blanks, then one more blank: 6 + 24 +
// 1 = 31.
constexpr int kCharStart = kHexStart + 24 + 1;
int HexCol(int i)
{
    return kHexStart + 3 * i;
}

TEST_F(ViewTest, LayoutFollowsTheWidgetSizeAndSettings)
{
    Fill(100);
    settings.autoBytesPerLine = kAutomaticBytesPerLine;
    CBynexView v(&doc, settings, ViewCommandMaps());
    std::int32_t fitted = 0;
    // Connected before the layout, which is what emits the signal.
    QObject::connect(&v, &CBynexView::bytesPerLineFitted, [&](std::int32_t n) { fitted = n; });
    ViewTestAccess::Layout(v, 800, 300);
    // A reference into the view's state, so it shows the current values after each later change.
    const LayoutState& l = v.State().layout;
    const int vw = ViewTestAccess::VScrollBar(v).width();
    EXPECT_EQ(l.clientWidth, 800 - vw);
    // The status bar and the horizontal scroll bar both take height from the text area, while the
    // vertical bar below is shortened by the status bar only.
    EXPECT_EQ(
        l.clientHeight, 300 - ViewTestAccess::StatusBar(v).height() - ViewTestAccess::HScrollBar(v).height());
    EXPECT_EQ(l.visibleColumns, l.clientWidth / l.charWidth);
    // Fixed columns are the four offset digits, two blanks and the blank before the characters;
    // each byte needs four more. 100 visible columns would give 93 / 4 = 23 bytes.
    EXPECT_EQ(v.BytesPerLine(), (l.visibleColumns - 4 - 1 - 2) / 4);
    EXPECT_EQ(fitted, v.BytesPerLine()); // for the application to keep
    EXPECT_EQ(settings.bytesPerLine, 8); // the view writes no setting
    EXPECT_EQ(l.lineLength, 4 + 2 + 4 * v.BytesPerLine() + 1);
    // The last line can become the top line, so the range ends at lineCount - 1; likewise the last
    // column for the horizontal bar.
    EXPECT_EQ(ViewTestAccess::VScrollBar(v).maximum(), l.lineCount - 1);
    EXPECT_EQ(ViewTestAccess::HScrollBar(v).maximum(), l.lineLength - 1);
    EXPECT_EQ(ViewTestAccess::StatusBar(v).Parts(),
        (std::vector<int>{ l.clientWidth * 4 / 6, l.clientWidth * 5 / 6, l.clientWidth }));
    EXPECT_EQ(ViewTestAccess::VScrollBar(v).geometry(),
        QRect(800 - vw, 0, vw, 300 - ViewTestAccess::StatusBar(v).height()));
}

TEST_F(ViewTest, WindowsOfOneDocumentFitTheirOwnBytesPerLine)
{
    settings.autoBytesPerLine = kAutomaticBytesPerLine;
    Fill(1000);
    CBynexView wide(&doc, settings, ViewCommandMaps()), narrow(&doc, settings, ViewCommandMaps());
    ViewTestAccess::Layout(wide, 900, 300);
    ViewTestAccess::Layout(narrow, 300, 300);
    for (CBynexView* v : { &wide, &narrow }) {
        const LayoutState& l = v->State().layout;
        EXPECT_EQ(v->BytesPerLine(), (l.visibleColumns - 4 - 1 - 2) / 4);
        // The document is shared, but the number of lines depends on each view's own bytes per
        // line.
        EXPECT_EQ(l.lineCount, LineCountFor(1000, v->BytesPerLine()));
    }
    EXPECT_GT(wide.BytesPerLine(), narrow.BytesPerLine());
    // Down moves the caret a line of the window's own.
    OnKeyDown(wide, VK_DOWN);
    EXPECT_EQ(wide.State().layout.caretOffset, wide.BytesPerLine());
}

TEST_F(ViewTest, StatusLineAndWindowText)
{
    Fill(100); // 41 42 43 44 ...
    view = std::make_unique<CBynexView>(&doc, settings, ViewCommandMaps());
    // Before the first layout the status bar holds only its initial text.
    EXPECT_EQ(ViewTestAccess::StatusBar(*view).PartText(0), "Ready");
    ViewTestAccess::Layout(*view, 600, 400);
    EXPECT_EQ(ViewTestAccess::StatusBar(*view).PartText(0),
        "Offset 0=0x0   Bits=01000001\t\tUnsigned: B:65,W:16961,L:1145258561");
    EXPECT_EQ(ViewTestAccess::StatusBar(*view).PartText(1), "\tANSI / OVR / L");
    EXPECT_EQ(ViewTestAccess::StatusBar(*view).PartText(2), "\tSize: 100");
    EXPECT_EQ(view->WindowText(), "[Untitled] - tavix");

    const std::uint8_t same = 'A';
    // Writing the same value still counts as a change, so the title gets its asterisk.
    ASSERT_TRUE(doc.Replace(0, 1, &same, 1));
    EXPECT_EQ(view->WindowText(), "[Untitled *] - tavix");
    // The ends are given in reverse; they are put in order, and both count: 20 - 10 + 1 = 11
    // bytes.
    view->SelectRange(20, 10);
    EXPECT_EQ(
        ViewTestAccess::StatusBar(*view).PartText(0), "Selected: Offset 10=0xa to 20=0x14 (11 byte(s))");
    doc.MarkClean();
    EXPECT_EQ(view->WindowText(), "[Untitled] - tavix");
}

TEST_F(ViewTest, SelectRangeIsCutToTheDataAndScrolledIntoView)
{
    Fill(800); // 101 lines of 8
    CBynexView& v = MakeView();
    v.SelectRange(16, 5000);
    EXPECT_EQ(v.State().selection.selStart, 16);
    // The end is cut to the last byte, not to the end position at 800.
    EXPECT_EQ(v.State().selection.selEnd, 799);
    EXPECT_EQ(v.State().layout.topLine, 99 - v.State().layout.visibleLines + 1);
    EXPECT_EQ(ViewTestAccess::VScrollBar(v).value(), v.State().layout.topLine);

    // Cleared by hand, so that the next call shows whether a range wholly past the data starts a
    // selection.
    ViewTestAccess::State(v).selection.selectionActive = false;
    v.SelectRange(900, 1000);
    EXPECT_FALSE(v.State().selection.selectionActive);
}

TEST_F(ViewTest, ScrollBarsMapToScrollCodes)
{
    Fill(800); // 101 lines
    CBynexView& v = MakeView();
    LayoutState& l = ViewTestAccess::State(v).layout;
    ViewTestAccess::VScrollBar(v).triggerAction(QAbstractSlider::SliderPageStepAdd);
    // A page step moves by all the visible lines, without keeping one of the old lines on screen.
    EXPECT_EQ(l.topLine, l.visibleLines);
    EXPECT_EQ(ViewTestAccess::VScrollBar(v).value(), l.visibleLines);
    ViewTestAccess::VScrollBar(v).triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(l.topLine, l.visibleLines - 1);
    ViewTestAccess::VScrollBar(v).triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(l.topLine, 100); // the last line at the top

    // Dragging the thumb to the end puts the last line at the bottom.
    ViewTestAccess::VScrollBar(v).setSliderDown(true);
    ViewTestAccess::VScrollBar(v).setSliderPosition(100);
    // The bar already stands at 100 after the jump to the maximum, and a slider ignores a move to
    // its present position. Going to 0 first makes the next 100 a real move.
    ViewTestAccess::VScrollBar(v).setSliderPosition(0);
    EXPECT_EQ(l.topLine, 0);
    ViewTestAccess::VScrollBar(v).setSliderPosition(100);
    // A drag is limited so that the last page stays full, unlike the jump to the maximum above,
    // which puts the last line at the top.
    EXPECT_EQ(l.topLine, 100 - l.visibleLines + 1);
    ViewTestAccess::VScrollBar(v).setSliderDown(false);
    EXPECT_EQ(l.topLine, 100 - l.visibleLines + 1);
    EXPECT_EQ(ViewTestAccess::VScrollBar(v).value(), l.topLine); // the thumb follows the top line on release

    ViewTestAccess::HScrollBar(v).triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(l.firstColumn, 1);
    ViewTestAccess::HScrollBar(v).triggerAction(QAbstractSlider::SliderToMaximum);
    // The last column of the line can be scrolled to the left edge, but no further.
    EXPECT_EQ(l.firstColumn, l.lineLength - 1);
    EXPECT_EQ(ViewTestAccess::HScrollBar(v).value(), l.lineLength - 1);
    ViewTestAccess::RecalcLayout(v);
    EXPECT_EQ(l.firstColumn, 0); // every layout returns to the first column
}

TEST_F(ViewTest, ScrollHereFromTheBarsMenuScrollsTheView)
{
    Fill(800); // 101 lines
    CBynexView& v = ShowView();
    const LayoutState& l = v.State().layout;
    for (QScrollBar* bar : { &ViewTestAccess::VScrollBar(v), &ViewTestAccess::HScrollBar(v) }) {
        // The bar's context menu runs its own event loop inside sendEvent, so the key press is
        // queued beforehand and delivered from that loop.
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            menu->setActiveAction(menu->actions().first()); // "Scroll here"
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // The menu scrolls to the point where it was opened; the middle of the bar guarantees a
        // position above 0 in both directions.
        const QPoint middle = bar->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, middle, bar->mapToGlobal(middle));
        QApplication::sendEvent(bar, &event);
    }
    EXPECT_GT(l.topLine, 0);
    EXPECT_EQ(ViewTestAccess::VScrollBar(v).value(), l.topLine);
    EXPECT_GT(l.firstColumn, 0);
    EXPECT_EQ(ViewTestAccess::HScrollBar(v).value(), l.firstColumn);
}

TEST_F(ViewTest, EmptyDocumentIgnoresScrolling)
{
    CBynexView& v = MakeView();
    // Even without data there is one line, which holds the end position.
    EXPECT_EQ(v.State().layout.lineCount, 1);
    ViewTestAccess::VScrollBar(v).triggerAction(QAbstractSlider::SliderToMaximum);
    ViewTestAccess::HScrollBar(v).triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(v.State().layout.topLine, 0);
    EXPECT_EQ(v.State().layout.firstColumn, 0);
    EXPECT_EQ(ViewTestAccess::StatusBar(v).PartText(0), "Offset 0=0x0\t\tEND");
}

TEST_F(ViewTest, WheelScrollsByTheLinesPerNotch)
{
    Fill(800);
    CBynexView& v = MakeView();
    const int lines = QApplication::wheelScrollLines();
    // A delta of 120 is one notch of a standard wheel, and a negative one scrolls down.
    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(&v, &down);
    EXPECT_EQ(v.State().layout.topLine, lines);
    // Two notches up from one notch down would pass the top, so this also checks that the top line
    // stops at 0.
    QWheelEvent up(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(&v, &up);
    EXPECT_EQ(v.State().layout.topLine, 0);
    EXPECT_EQ(ViewTestAccess::VScrollBar(v).value(), 0);
    QApplication::sendEvent(&ViewTestAccess::VScrollBar(v), &down); // the same over the scroll bar
    EXPECT_EQ(v.State().layout.topLine, lines);
}

TEST_F(ViewTest, RenderedCellsGridSelectionAndEnd)
{
    Fill(12, 1); // line 0 full, line 1 holds 4 bytes and the end position
    CBynexView& v = MakeView();
    const int cw = v.State().layout.charWidth;
    const int lh = v.State().layout.lineHeight;
    // The count has to cover both slots written below. Offset 12 equals the document size, so its
    // cell is the end position's.
    ViewTestAccess::Bookmarks(v).bookmarkCount = 2;
    ViewTestAccess::Bookmarks(v).bookmarks[0].offset = 2;
    ViewTestAccess::Bookmarks(v).bookmarks[1].offset = 12; // the end position is not framed
    // Covers bytes 1 to 7 on the first line and 8 and 9 on the second, so both a line break and a
    // selection end can be sampled.
    v.SelectRange(1, 9);
    QImage image = Render(v);
    const int mid = Y(v, 0) + lh / 2;

    // Selected pairs and the blank after them are highlighted, but not the
    // blank after the last pair of a line.
    EXPECT_EQ(image.pixelColor(X(v, HexCol(1) + 2) + 1, mid), kYellow);
    EXPECT_EQ(image.pixelColor(X(v, HexCol(0) + 2) + 1, mid), kWhite);
    EXPECT_EQ(image.pixelColor(X(v, HexCol(7) + 2) + 1, mid), kWhite);
    EXPECT_EQ(image.pixelColor(X(v, HexCol(0) + 2) + 1, Y(v, 1) + lh / 2), kYellow);
    // Byte 9 is the last one selected, and the blank after it is highlighted too.
    EXPECT_EQ(image.pixelColor(X(v, HexCol(1) + 2) + 1, Y(v, 1) + lh / 2), kYellow);
    EXPECT_EQ(image.pixelColor(X(v, HexCol(2) + 2) + 1, Y(v, 1) + lh / 2), kWhite);
    EXPECT_EQ(image.pixelColor(X(v, kCharStart + 1) + cw / 2, mid), kYellow); // a blank character

    // Grid lines through the cell before each group of four, double line before the characters.
    for (int k = 0; k <= 2; ++k) {
        // Half a character left of bytes 0 and 4 and of the column after byte 7, which is the
        // middle of columns 5, 17 and 29. The check at both the top and the bottom row shows that
        // the line spans the full height.
        const int x = (kHexStart + 12 * k) * cw - cw / 2 + 2;
        EXPECT_EQ(image.pixelColor(x, Y(v, 0)), kGrey) << k;
        EXPECT_EQ(image.pixelColor(x, Y(v, 0) + lh - 1), kGrey) << k;
    }
    // The two lines lie at x = 31 * cw and 2 pixels further, the second on the left edge of the
    // first character cell, with one pixel between them.
    EXPECT_EQ(image.pixelColor(kCharStart * cw, mid), kGrey);
    EXPECT_EQ(image.pixelColor(kCharStart * cw + 1, mid), kWhite);
    EXPECT_EQ(image.pixelColor(kCharStart * cw + 2, mid), kGrey);

    // Bookmark frame around the pair and the character of byte 2.
    EXPECT_EQ(image.pixelColor(X(v, HexCol(2)), mid), kRed);
    // The frame's right side reaches into the blank after the pair, one pixel past its first.
    EXPECT_EQ(image.pixelColor(X(v, HexCol(2)) + 2 * cw + 1, mid), kRed);
    EXPECT_EQ(image.pixelColor(X(v, kCharStart + 2), mid), kRed);
    EXPECT_NE(image.pixelColor(X(v, HexCol(4)), Y(v, 1) + lh / 2), kRed);

    // "__" at the end position; nothing after it.
    auto darkIn = [&](int column, int line) {
        for (int x = X(v, column); x < X(v, column) + 2 * cw; ++x)
            for (int y = Y(v, line); y < Y(v, line) + lh; ++y)
                if (image.pixelColor(x, y).lightness() < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(darkIn(HexCol(4), 1));
    EXPECT_FALSE(darkIn(HexCol(5), 1));
    // The area below the last line is filled, the sunken edge drawn around.
    EXPECT_EQ(image.pixelColor(10, Y(v, 2) + 1), kWhite);
    EXPECT_NE(image.pixelColor(0, 0), kWhite);
}

TEST_F(ViewTest, MarkerIsInvertedInTheOtherColumn)
{
    Fill(12, 3);
    CBynexView& v = MakeView();
    const int cw = v.State().layout.charWidth;
    const int mid = Y(v, 0) + v.State().layout.lineHeight / 2;
    ViewTestAccess::State(v).layout.caretOffset = 3;
    QImage hex = Render(v);
    // Byte 3 is a space, so no glyph covers the middle of its cell and the inverted background
    // shows as black.
    EXPECT_EQ(hex.pixelColor(X(v, kCharStart + 3) + cw / 2, mid), kBlack);
    EXPECT_EQ(hex.pixelColor(X(v, HexCol(3)) + 2 * cw + 1, mid), kWhite);

    // Moves the input to the character column, and with it the marker to the hex pair.
    ViewTestAccess::State(v).edit.editColumn = 1;
    QImage chars = Render(v);
    EXPECT_EQ(chars.pixelColor(X(v, kCharStart + 3) + cw / 2, mid), kWhite);
    // The pair and two pixels of the blank after it.
    EXPECT_EQ(chars.pixelColor(X(v, HexCol(3)) + 2 * cw + 1, mid), kBlack);
    EXPECT_EQ(chars.pixelColor(X(v, HexCol(3)) + 2 * cw + 2, mid), kWhite);

    // Start and end are both included, so (0, 0) selects one byte and is enough to suppress the
    // marker.
    v.SelectRange(0, 0); // no marker while a selection exists
    QImage none = Render(v);
    EXPECT_EQ(none.pixelColor(X(v, HexCol(3)) + 2 * cw + 1, mid), kWhite);
}

TEST_F(ViewTest, EveryCharacterSitsOnItsCell)
{
    // Long lines of wide glyphs: a font advance that is not a whole number of
    // pixels would move the later glyphs out of their cells.
    settings.bytesPerLine = 40;
    // 'M' is 0x4d, so both the hex and the character cells hold visible glyphs.
    ASSERT_TRUE(SetDocBytes(doc, std::vector<std::uint8_t>(80, 'M')));
    CBynexView& v = MakeView(1400, 200);
    QImage image = Render(v);
    const int cw = v.State().layout.charWidth;
    const int lh = v.State().layout.lineHeight;
    auto inkIn = [&](int column) {
        int n = 0;
        // Leaves out the outermost pixel column on both sides, so a stroke that just touches the
        // neighbouring cell does not count as ink there.
        for (int x = X(v, column) + 1; x < X(v, column) + cw - 1; ++x)
            for (int y = Y(v, 0); y < Y(v, 0) + lh; ++y)
                n += image.pixelColor(x, y).lightness() < 128;
        return n;
    };
    const int hexStart = 6;
    // 6 + 3 * 40 + 1 = 127. An advance only a tenth of a pixel off would have drifted by more than
    // 12 pixels at this point.
    const int charStart = hexStart + 3 * 40 + 1;
    for (int i = 0; i < 40; ++i) {
        EXPECT_GT(inkIn(hexStart + 3 * i), 0) << i; // '4'
        EXPECT_GT(inkIn(hexStart + 3 * i + 1), 0) << i; // 'd'
        EXPECT_EQ(inkIn(hexStart + 3 * i + 2), 0) << i; // the blank
        EXPECT_GT(inkIn(charStart + i), 0) << i;
    }
    // A row drawn too wide would leave ink in the cell after the last character.
    EXPECT_EQ(inkIn(charStart + 40), 0);
}

TEST_F(ViewTest, LineBufferFailureShowsTheError)
{
    Fill(12);
    CBynexView& v = MakeView();
    settings.bytesPerLine = 64; // the next paint needs a longer line buffer
    // Laid out before the failing scope begins, so only the drawing meets the allocation failure.
    ViewTestAccess::Layout(v, 600, 400);
    QImage image;
    {
        AllocationFailureScope failing;
        image = Render(v);
    }
    EXPECT_EQ(image.pixelColor(0, 0), kWhite); // no sunken edge
    bool text = false;
    // Scans one pixel row through the middle of the first text line; any glyph stroke it crosses
    // proves that a message was drawn.
    for (int x = 2; x < 200 && !text; ++x)
        text = image.pixelColor(x, 2 + v.State().layout.lineHeight / 2).lightness() < 128;
    EXPECT_TRUE(text);
    EXPECT_NE(Render(v).pixelColor(0, 0), kWhite); // once memory is there again
}

TEST_F(ViewTest, CaretOnlyWithFocusAndWithoutSelection)
{
    Fill(100);
    CBynexView& v = ShowView();
    // The caret stands on the first digit of byte 0 and is one character wide and one line high.
    EXPECT_EQ(
        v.CaretRect(), QRect(X(v, kHexStart), 2, v.State().layout.charWidth, v.State().layout.lineHeight));
    v.SelectRange(0, 3);
    EXPECT_TRUE(v.CaretRect().isEmpty());
    ViewTestAccess::State(v).selection.selectionActive = false;
    // Clearing the flag directly does not update the caret; the full repaint, asked for with -1,
    // brings it back.
    ViewTestAccess::Repaint(v, -1);
    EXPECT_FALSE(v.CaretRect().isEmpty());
    v.clearFocus();
    EXPECT_TRUE(v.CaretRect().isEmpty());
}

TEST_F(ViewTest, MenuOverTheViewKeepsFocusCaretAndScroll)
{
    Fill(100);
    CBynexView& v = ShowView();
    // Moves one column to the right. Since a layout resets the first column to 0, the value 1
    // later shows that none was run when the focus went away and came back.
    v.OnHScroll(ScrollCode::LineDown);
    const QRect caret = v.CaretRect();
    QMenu menu(window.get());
    menu.addAction(QStringLiteral("Item"));
    menu.popup(window->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_EQ(v.CaretRect(), caret);
    menu.close();
    EXPECT_EQ(v.State().layout.firstColumn, 1);
    EXPECT_EQ(v.CaretRect(), caret);

    // The menu bar's keyboard mode borrows the focus and gives it back.
    QMenuBar bar(window.get());
    bar.addMenu(QStringLiteral("Menu"))->addAction(QStringLiteral("Item"));
    bar.show();
    // A menu bar does not normally accept focus through setFocus(), so the policy is changed to
    // allow it.
    bar.setFocusPolicy(Qt::StrongFocus); // as the bar does in its keyboard mode
    bar.setFocus(Qt::MenuBarFocusReason);
    ASSERT_TRUE(bar.hasFocus());
    v.setFocus(Qt::MenuBarFocusReason);
    EXPECT_EQ(v.State().layout.firstColumn, 1);
    EXPECT_EQ(v.CaretRect(), caret);
}

TEST_F(ViewTest, OneLineRepaintsLeaveTheScreenAsAFullPaint)
{
    Fill(100);
    CBynexView& v = ShowView();
    QScreen* screen = window->screen();
    auto screenImage = [&] {
        // Pending paint events have to be handled before the grab, or the image would show the
        // state before the repaint.
        QCoreApplication::processEvents();
        const QPoint origin = v.mapTo(window.get(), QPoint(0, 0));
        return screen->grabWindow(window->winId())
            .toImage()
            .copy(origin.x(), origin.y(), v.State().layout.clientWidth, v.State().layout.clientHeight)
            .convertToFormat(QImage::Format_RGB32);
    };
    // Caret moves repainted line by line, in either order.
    struct Move {
        std::int32_t to, column;
        bool newFirst;
    } moves[] = { { 9, 0, false }, { 33, 0, true }, { 34, 1, false }, { 2, 1, true } };
    for (const Move& m : moves) {
        // Taken before the caret moves, because the line it leaves must be repainted as well.
        const std::int64_t old = v.State().layout.caretOffset / 8;
        ViewTestAccess::State(v).layout.caretOffset = m.to;
        ViewTestAccess::State(v).edit.editColumn = m.column;
        if (m.newFirst) {
            ViewTestAccess::Repaint(v, m.to / 8);
            ViewTestAccess::Repaint(v, old);
        } else {
            ViewTestAccess::Repaint(v, old);
            ViewTestAccess::Repaint(v, m.to / 8);
        }
        QImage lines = screenImage();
        // The full repaint is the reference: any trace of the old caret or marker left by the line
        // repaints makes the two images differ.
        ViewTestAccess::Repaint(v, -1);
        EXPECT_EQ(lines, screenImage()) << m.to;
    }
}
TEST_F(ViewTest, HighlightLayerTintsBothColumnsUnderTheSelection)
{
    struct Tint : HighlightSource {
        // The requested range is ignored and the same highlight is returned on each call. Its end
        // is exclusive, while SelectRange includes its last byte.
        void Collect(std::int64_t, std::int64_t, std::vector<Highlight>& out) const override
        {
            out.push_back({ 2, 5, 0x00FF00u, std::nullopt }); // green, bytes 2 to 4
        }
    } tint;
    const QColor kGreen(0, 255, 0);
    Fill(8);
    doc.Highlights().Add(tint, kMarkPriority);
    CBynexView& v = MakeView();
    // Selects bytes 4 and 5, so byte 4 is both tinted and selected and shows which of the two is
    // drawn on top.
    v.SelectRange(4, 5);
    const QImage image = Render(v);
    // Samples on the line's top row, above the glyphs.
    const int top = Y(v, 0);
    EXPECT_EQ(image.pixelColor(X(v, HexCol(1) + 2), top), kWhite); // before the tint
    EXPECT_EQ(image.pixelColor(X(v, HexCol(2)), top), kGreen);
    EXPECT_EQ(image.pixelColor(X(v, HexCol(2) + 2), top), kGreen); // the blank between tinted pairs
    EXPECT_EQ(image.pixelColor(X(v, HexCol(3) + 2), top), kWhite); // none before the selection
    EXPECT_EQ(image.pixelColor(X(v, HexCol(4)), top), kYellow); // the selection lies over the tint
    EXPECT_EQ(image.pixelColor(X(v, HexCol(6)), top), kWhite);
    EXPECT_EQ(image.pixelColor(X(v, kCharStart + 2), top), kGreen);
    EXPECT_EQ(image.pixelColor(X(v, kCharStart + 4), top), kYellow);
    // The source is a local of this test, while the document lives until the fixture is destroyed,
    // so it has to be unregistered before it goes out of scope.
    doc.Highlights().Remove(tint);
}
} // namespace
} // namespace tavix
