#include "view/BynexView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>

#include "edit/ViewInputEvents.h"

using namespace tavix;

// The widget's input events, handed to the editing handlers; an event that
// is not the view's goes to the base class.

void CBynexView::keyPressEvent(QKeyEvent* event)
{
    if (!ViewKeyPress(*this, *event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CBynexView::mousePressEvent(QMouseEvent* event)
{
    if (!ViewMousePress(*this, *event))
        QWidget::mousePressEvent(event);
}

void CBynexView::mouseMoveEvent(QMouseEvent* event)
{
    ViewMouseMove(*this, *event);
}

void CBynexView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!ViewMouseRelease(*this, *event))
        QWidget::mouseReleaseEvent(event);
}

void CBynexView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != scrollTimerId) {
        QWidget::timerEvent(event);
        return;
    }
    ViewScrollTick(*this);
}

// Tab belongs to the view (it switches columns), not to focus movement.
bool CBynexView::focusNextPrevChild(bool)
{
    return false;
}
