#pragma once

#include <cstdint>

class CBynexView;

// What the clipboard commands need of the view and its document.

// The document's bytes changed: marks it modified and its title dirty.
void MarkModified(CBynexView& view);
// The size changed: lay this view out again (line count, scroll ranges,
// full repaint), and every other view of the document too.
void RecalcAfterResize(CBynexView& view);
// Only contents changed: repaint this view and the document's other views.
void RepaintAfterChange(CBynexView& view);
// While a selection is active, scrolls so that the line of its moving end
// is shown.
void ScrollSelEndIntoView(CBynexView& view);
// Brings a caret left past the end back to the end-of-file position and
// returns it.
std::int32_t CaretInsideData(CBynexView& view);
