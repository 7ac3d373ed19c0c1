#pragma once

#include "core/platform/CommandTarget.h"

class CBynexView;

// Undo and Redo: the document's history, shown in the view that asked.
const CommandMap<CBynexView>& UndoCommands();

void OnEditUndo(CBynexView& view);
void OnEditRedo(CBynexView& view);
