#pragma once

#include <cstdint>

#include "core/edit/DataEntry.h"
#include "core/edit/Navigation.h"

class CBynexView;
class QKeyEvent;

namespace tavix {
// The widget side of navigation and data entry: runs the editing rules on a
// view's state and document through the view, which shows what they changed,
// and shows their messages.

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
