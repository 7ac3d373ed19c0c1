#pragma once

#include "core/platform/CommandTarget.h"

class CBynexView;

namespace tavix {
// Undo and Redo: the document's history, shown in the view that asked.
const CommandMap<CBynexView>& UndoCommands();

void OnEditUndo(CBynexView& view);
void OnEditRedo(CBynexView& view);
} // namespace tavix
