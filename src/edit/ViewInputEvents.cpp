#include "view/BynexView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>

// The view's keyboard and mouse events, passed on to navigation, data entry
// and mouse selection.

void CBynexView::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}

void CBynexView::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
}

void CBynexView::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
}

void CBynexView::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
}

void CBynexView::timerEvent(QTimerEvent* event)
{
    QWidget::timerEvent(event);
}

// Tab belongs to the view (it switches columns), not to focus movement.
bool CBynexView::focusNextPrevChild(bool)
{
    return false;
}
