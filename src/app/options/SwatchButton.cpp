/*
 * Paints one colour cell and turns key presses into clicks or leaves them to the parent widget.
 */
#include "app/options/SwatchButton.h"

#include <QKeyEvent>
#include <QPainter>

#include "core/app/options/SwatchTable.h"
#include "platform/QtColor.h"

namespace tavix {
CSwatchButton::CSwatchButton(int index, QWidget* parent)
    : QAbstractButton(parent)
    , index(index)
{
    setFocusPolicy(Qt::StrongFocus);
}

void CSwatchButton::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.fillRect(rect(), ToQColor(Swatches().swatchColors[index]));
    if (hasFocus()) {
        // Inverted dots show on every swatch colour.
        dc.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        dc.setPen(QPen(Qt::white, 1, Qt::DotLine));
        // On a 16 by 16 button this is a 13 by 13 rectangle at (1, 1), whose outline ends at pixel
        // 14, so one pixel of swatch colour stays free on each side.
        dc.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void CSwatchButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    // The popup moves the focus through its grid.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right || event->key() == Qt::Key_Up
        || event->key() == Qt::Key_Down) {
        // An ignored key event goes on to the parent; the base class would use the arrows itself
        // to move between buttons.
        event->ignore();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
} // namespace tavix
