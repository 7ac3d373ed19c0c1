#pragma once

#include "core/platform/CommandTarget.h"

class CBynexView;
class QString;

namespace tavix {
// Select All, the insert/overwrite, hex/character and read-only toggles and
// Revert.
const CommandMap<CBynexView>& ModeCommands();

void OnEditSelectAll(CBynexView& view);
void OnToggleInsertMode(CBynexView& view);
void OnToggleHexChar(CBynexView& view);
void OnReadOnlyMode(CBynexView& view);
void OnRevert(CBynexView& view);
// Revert from `path`: the document loads it, this view starts at the top.
// False when the load failed (it said why) and nothing changed.
bool ReloadFile(CBynexView& view, const QString& path);
} // namespace tavix
