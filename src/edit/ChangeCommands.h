#pragma once

#include "core/platform/CommandTarget.h"

class CBynexView;

namespace tavix {
// Edit ▸ Next change and Previous change: the caret to the first byte of
// the next (previous) stretch of bytes changed since the file was saved.
const CommandMap<CBynexView>& ChangeCommands();

void OnNextChange(CBynexView& view);
void OnPreviousChange(CBynexView& view);
} // namespace tavix
