#include "edit/ViewInputEvents.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>

#include "core/edit/MouseSelection.h"
#include "edit/ViewInput.h"
#include "view/BynexView.h"

namespace tavix {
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

QPoint PointOf(const QMouseEvent& event)
{
    return event.position().toPoint();
}

} // namespace

bool ViewKeyPress(CBynexView& view, const QKeyEvent& event)
{
    const KeyInput input = TranslateKey(event);
    switch (input.kind) {
    case KeyInput::Navigate: OnKeyDown(view, input.value, input.mods); break;
    case KeyInput::Type: OnChar(view, input.value); break;
    case KeyInput::Command: view.OnCmdMsg(input.value); break;
    case KeyInput::None: return false;
    }
    return true;
}

bool ViewMousePress(CBynexView& view, const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return false;
    const QPoint p = PointOf(event);
    view.state.edit.typingRun = 0;
    ApplyMouse(view,
        MousePress(view.state, GeometryOf(view), view.DocSize(), p.x(), p.y(),
            event.modifiers().testFlag(Qt::ShiftModifier)));
    return true;
}

// Qt holds the mouse for the pressed view until the button is released, so
// moves outside the window keep arriving while a drag lasts.
void ViewMouseMove(CBynexView& view, const QMouseEvent& event)
{
    const QPoint p = PointOf(event);
    ApplyMouse(view, MouseMove(view.state, GeometryOf(view), view.DocSize(), p.x(), p.y()));
}

bool ViewMouseRelease(CBynexView& view, const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return false;
    const QPoint p = PointOf(event);
    const MouseResult r = MouseRelease(view.state, GeometryOf(view), view.DocSize(), p.x(), p.y());
    view.setCursor(Qt::ArrowCursor);
    ApplyMouse(view, r);
    return true;
}

bool ViewTimer(CBynexView& view, const QTimerEvent& event)
{
    if (event.timerId() != view.scrollTimerId)
        return false;
    ApplyMouse(view, MouseTimer(view.state));
    return true;
}
} // namespace tavix
