#pragma once

class CBynexView;
class QKeyEvent;
class QMouseEvent;

namespace tavix {
// The view's keyboard and mouse events, run on its state and document. Each
// returns false for an event that is not the view's, which the widget then
// passes to its base class.

// A key: navigation, a typed character, or a command's key.
bool ViewKeyPress(CBynexView& view, const QKeyEvent& event);
// The left button starts a selection, or extends it with Shift.
bool ViewMousePress(CBynexView& view, const QMouseEvent& event);
void ViewMouseMove(CBynexView& view, const QMouseEvent& event);
bool ViewMouseRelease(CBynexView& view, const QMouseEvent& event);
// A tick of the drag auto-scroll timer.
void ViewScrollTick(CBynexView& view);
} // namespace tavix
