#pragma once

#include "core/platform/CommandTarget.h"

class CBynexView;

namespace tavix {
// The view's commands for marked ranges and kept marks: Mark selection, the
// list of marks, Export and Import.
const CommandMap<CBynexView>& MarkCommands();

void OnMarkSelection(CBynexView& view);
void OnListMarks(CBynexView& view);
void OnExportMarks(CBynexView& view);
void OnImportMarks(CBynexView& view);
} // namespace tavix
