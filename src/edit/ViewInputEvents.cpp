#include "view/BynexView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>

#include "edit/MouseSelection.h"
#include "edit/ViewInput.h"

// The view's keyboard and mouse events, passed on to navigation, data entry
// and mouse selection.

namespace {

// Runs what a mouse rule asked for; `view.scrollTimerId` is the auto-scroll
// timer, 0 while it is stopped.
void ApplyMouse(CBynexView& view, const MouseResult& r)
{
    if (r.dragging && view.cursor().shape() != Qt::IBeamCursor)
        view.setCursor(Qt::IBeamCursor);
    if (r.startTimer && !view.scrollTimerId)
        view.scrollTimerId = view.startTimer(10);
    if (r.stopTimer && view.scrollTimerId) {
        view.killTimer(view.scrollTimerId);
        view.scrollTimerId = 0;
    }
    if (r.vScroll)
        view.UpdateVScrollPos();
    if (r.repaint)
        view.Repaint(-1);
}

QPoint PointOf(const QMouseEvent* event)
{
    return event->position().toPoint();
}

} // namespace

void CBynexView::keyPressEvent(QKeyEvent* event)
{
    const KeyInput input = TranslateKey(*event);
    switch (input.kind) {
    case KeyInput::Navigate: OnKeyDown(*this, input.value, input.mods); break;
    case KeyInput::Type: OnChar(*this, input.value); break;
    case KeyInput::Command: OnCmdMsg(input.value); break;
    case KeyInput::None: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void CBynexView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = PointOf(event);
    state.edit.typingRun = 0;
    ApplyMouse(*this,
        MousePress(state, GeometryOf(*this), DocSize(), p.x(), p.y(),
            event->modifiers().testFlag(Qt::ShiftModifier)));
}

// Qt holds the mouse for the pressed view until the button is released, so
// moves outside the window keep arriving while a drag lasts.
void CBynexView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = PointOf(event);
    ApplyMouse(*this, MouseMove(state, GeometryOf(*this), DocSize(), p.x(), p.y()));
}

void CBynexView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint p = PointOf(event);
    const MouseResult r = MouseRelease(state, GeometryOf(*this), DocSize(), p.x(), p.y());
    setCursor(Qt::ArrowCursor);
    ApplyMouse(*this, r);
}

void CBynexView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != scrollTimerId) {
        QWidget::timerEvent(event);
        return;
    }
    ApplyMouse(*this, MouseTimer(state));
}

// Tab belongs to the view (it switches columns), not to focus movement.
bool CBynexView::focusNextPrevChild(bool)
{
    return false;
}
