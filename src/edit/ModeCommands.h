#pragma once

#include "app/CommandTarget.h"

class CBynexView;

// Select All and the insert/overwrite, hex/character and read-only toggles.
const CommandMap<CBynexView>& ModeCommands();

void OnEditSelectAll(CBynexView& view);
void OnToggleInsertMode(CBynexView& view);
void OnToggleHexChar(CBynexView& view);
void OnReadOnlyMode(CBynexView& view);
