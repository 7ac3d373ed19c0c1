/*
 * Draws a colour button by hand and lets the user change its colour through a popup. A click runs
 * the popup modally; when it is accepted with a swatch index, the colour is read from the swatch
 * table and handed to SetColor, which renews the accessible name and asks for a repaint. Painting
 * goes from paintEvent, which gathers the widget's state, to DrawItem, which draws edges,
 * separator, arrow, swatch and focus dots, mostly through LinePen.
 */
#include "app/options/ColorButton.h"

#include <QPainter>

#include "core/app/options/SwatchTable.h"
#include "core/view/Announcement.h"
#include "platform/QtColor.h"

using namespace tavix;

namespace {
const QColor kBlack(0, 0, 0);
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kWhite(0xFF, 0xFF, 0xFF);

// Axis-parallel lines drawn as the classic device context does: from the
// current point up to, but not including, the end point.
class LinePen {
public:
    LinePen(QPainter& dc)
        : dc(dc)
    {
    }

    void Select(const QColor& c) { color = c; }
    void MoveTo(int x, int y)
    {
        cx = x;
        cy = y;
    }
    // The start pixel is painted and the end pixel is not, in either direction: from (0, 22) to
    // (0, 0) it fills y 1 to 22, and a next line starting at (0, 0) paints the corner. A slanted
    // or empty line paints nothing but still moves the current point.
    void LineTo(int x, int y)
    {
        if (y == cy && x != cx)
            dc.fillRect(x > cx ? QRect(cx, cy, x - cx, 1) : QRect(x + 1, cy, cx - x, 1), color);
        else if (x == cx && y != cy)
            dc.fillRect(y > cy ? QRect(cx, cy, 1, y - cy) : QRect(cx, y + 1, 1, cy - y), color);
        MoveTo(x, y);
    }
    void SetPixel(int x, int y, const QColor& c) { dc.fillRect(QRect(x, y, 1, 1), c); }

private:
    QPainter& dc;
    QColor color;
    int cx = 0;
    int cy = 0;
};
} // namespace

CColorButton::CColorButton(QWidget* parent)
    : QPushButton(parent)
    , faceColor(palette().color(QPalette::Button))
    , popup(this)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QPushButton::clicked, this, &CColorButton::OnClicked);
    UpdateAccessibleName();
}

void CColorButton::SetColor(ColorRef c)
{
    color = c;
    UpdateAccessibleName();
    update();
}

void CColorButton::SetLabel(const QString& text)
{
    label = text;
    UpdateAccessibleName();
}

void CColorButton::UpdateAccessibleName()
{
    // The label without its mnemonic and colon.
    QString name = label;
    name.remove(QLatin1Char('&'));
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    const QString colour = QString::fromStdString(ColorName(color));
    // Without a label the button is named by its colour alone.
    setAccessibleName(name.isEmpty() ? colour : name + QStringLiteral(": ") + colour);
}

QSize CColorButton::sizeHint() const
{
    return QSize(64, 23);
}

void CColorButton::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    DrawItem(dc, { 0, 0, width(), height(), isDown(), !isEnabled(), hasFocus() });
}

void CColorButton::DrawItem(QPainter& dc, const ColorButtonItem& item) const
{
    int L = item.left, T = item.top, R = item.right, B = item.bottom;
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.fillRect(QRect(L, T, R - L, B - T), faceColor);

    LinePen pen(dc);
    if (item.selected) {
        pen.Select(kGrey);
        pen.MoveTo(L, B - 1);
        pen.LineTo(L, T);
        pen.LineTo(R - 1, T);
        pen.Select(kWhite);
        pen.MoveTo(R - 1, T - 1);
        pen.LineTo(R - 1, B - 1);
        pen.LineTo(L + 1, B - 1);
        pen.Select(kBlack);
        pen.MoveTo(L + 1, B - 2);
        pen.LineTo(L + 1, T + 1);
        pen.LineTo(R - 2, T + 1);
        // The content moves one pixel right and down with the press; the edges above are already
        // drawn at the unshifted place.
        ++L, ++T, ++R, ++B;
    } else {
        pen.Select(kBlack);
        pen.MoveTo(L, B - 1);
        pen.LineTo(R - 1, B - 1);
        pen.LineTo(R - 1, T);
        pen.Select(kGrey);
        pen.MoveTo(L + 1, B - 2);
        pen.LineTo(R - 2, B - 2);
        pen.LineTo(R - 2, T + 1);
        pen.Select(kWhite);
        // Goes on from (R - 2, T + 1), where the grey line stopped without painting, so white
        // fills that corner.
        pen.LineTo(L + 1, T + 1);
        pen.LineTo(L + 1, B - 2);
    }

    // Separator between the swatch and the arrow.
    pen.Select(kWhite);
    pen.MoveTo(R - 10, T + 4);
    pen.LineTo(R - 10, B - 4);
    pen.Select(kGrey);
    pen.MoveTo(R - 11, T + 4);
    pen.LineTo(R - 11, B - 4);

    // The drop-down arrow: two lines and a pixel, grey with a white shadow
    // when disabled.
    const int m = B / 2;
    // Unpressed at 64 by 23, m is 11: five pixels at x 56 to 60 in row 10, three at x 57 to 59 in
    // row 11 and one at x 58 in row 12.
    pen.Select(item.disabled ? kGrey : kBlack);
    pen.MoveTo(R - 4, m - 1);
    pen.LineTo(R - 9, m - 1);
    pen.MoveTo(R - 5, m);
    pen.LineTo(R - 8, m);
    pen.SetPixel(R - 6, m + 1, item.disabled ? kWhite : kBlack);
    if (item.disabled) {
        pen.SetPixel(R - 4, m - 1, kWhite);
        pen.SetPixel(R - 5, m, kWhite);
    }

    // The swatch: an outlined rectangle from (L+5, T+4) to (R-15, B-4).
    const QRect swatch(L + 5, T + 4, R - 15 - (L + 5), B - 4 - (T + 4));
    if (!item.disabled && swatch.width() > 0 && swatch.height() > 0) {
        // Black over the whole rectangle and the colour one pixel further in leave the outline. At
        // 64 by 23 the swatch is 44 by 15 and its coloured part 42 by 13.
        dc.fillRect(swatch, kBlack);
        dc.fillRect(swatch.adjusted(1, 1, -1, -1), ToQColor(color));
    }

    // The focus: dots on every second pixel of a rectangle inside the edges.
    if (item.focus) {
        for (int x = L + 3; x < R - 4; x += 2) {
            pen.SetPixel(x, T + 3, kBlack);
            pen.SetPixel(x, B - 4, kBlack);
        }
        for (int y = T + 3; y < B - 4; y += 2) {
            pen.SetPixel(L + 3, y, kBlack);
            pen.SetPixel(R - 4, y, kBlack);
        }
    }
    dc.restore();
}

void CColorButton::OnClicked()
{
    if (popup.selectedIndex == -1)
        popup.selectedIndex = FindSwatch(Swatches(), color);
    if (popup.DoModal() != QDialog::Accepted)
        return;
    // Enter on the popup itself accepts with the index still at -1; the button then keeps its
    // colour.
    if (popup.selectedIndex != -1)
        SetColor(Swatches().swatchColors[popup.selectedIndex]);
}
