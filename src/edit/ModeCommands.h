#pragma once

#include "platform/CommandTarget.h"

class CBynexView;

// Select All, the insert/overwrite, hex/character and read-only toggles and
// Revert.
const CommandMap<CBynexView>& ModeCommands();

void OnEditSelectAll(CBynexView& view);
void OnToggleInsertMode(CBynexView& view);
void OnToggleHexChar(CBynexView& view);
void OnReadOnlyMode(CBynexView& view);
void OnRevert(CBynexView& view);
