#pragma once

#include <QWidget>

#include <vector>

namespace tavix {
// F6 and Shift+F6: moves the keyboard focus to the next (`step` 1) or the
// previous (-1) of `panes` from the one holding it now, or to the first.
// A pane takes it at its first control that Tab reaches, or itself when it
// has none; panes hidden or disabled are passed over.
void MovePaneFocus(const std::vector<QWidget*>& panes, int step);
} // namespace tavix
