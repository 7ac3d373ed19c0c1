#pragma once

#include <cstdint>

#include "core/edit/DataEntry.h"
#include "core/edit/EditGeometry.h"
#include "core/edit/Navigation.h"
#include "core/edit/ViewRefresh.h"

class CBynexView;
class QKeyEvent;

namespace tavix {
// The widget side of navigation and data entry: runs the editing rules on a
// view's state and document, then shows their messages and repaints.

// The column geometry of the view's layout of the moment.
EditGeometry GeometryOf(const CBynexView& view);

// Applies what a rule asked for: scroll bar positions, then the repaints
// and pixel scrolls in their order.
void ApplyRefresh(CBynexView& view, const ViewRefresh& refresh);

// A navigation key (virtual key number; others are ignored).
void OnKeyDown(CBynexView& view, int virtualKey, NavigationMods mods = {});
// Shows the message box of a refused keystroke.
void ShowEntryMessage(CBynexView& view, EntryMessage message);
// A typed character (an ANSI code; 9 switches columns).
void OnChar(CBynexView& view, int c);
// Scrolls so that the moving end of the selection is shown.
void ScrollViewToSelEnd(CBynexView& view);

// What a key press means to the view.
struct KeyInput {
    enum Kind { None, Navigate, Type, Command } kind = None;
    int value = 0; // virtual key, ANSI character or command id
    NavigationMods mods{}; // of a navigation key
};
KeyInput TranslateKey(const QKeyEvent& event);
} // namespace tavix
