#include "edit/ViewInputEvents.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "core/edit/MouseSelection.h"
#include "edit/ViewInput.h"
#include "view/BynexView.h"

namespace tavix {
// The view's keyboard and mouse events, passed on to navigation, data entry
// and mouse selection.

namespace {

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
    const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
    view.Apply([&](ViewState& s) {
        s.edit.typingRun = 0;
        return MousePress(s, view.Geometry(), view.DocSize(), p.x(), p.y(), shift);
    });
    return true;
}

// Qt holds the mouse for the pressed view until the button is released, so
// moves outside the window keep arriving while a drag lasts.
void ViewMouseMove(CBynexView& view, const QMouseEvent& event)
{
    const QPoint p = PointOf(event);
    view.Apply([&](ViewState& s) { return MouseMove(s, view.Geometry(), view.DocSize(), p.x(), p.y()); });
}

bool ViewMouseRelease(CBynexView& view, const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return false;
    const QPoint p = PointOf(event);
    view.Apply([&](ViewState& s) { return MouseRelease(s, view.Geometry(), view.DocSize(), p.x(), p.y()); });
    return true;
}

void ViewScrollTick(CBynexView& view)
{
    view.Apply([](ViewState& s) { return MouseTimer(s); });
}
} // namespace tavix
