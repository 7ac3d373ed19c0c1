#pragma once

#include "platform/CommandTarget.h"

class CBynexView;

// Cut, Copy, Paste, Clear and Paste Special of the hex view. They work
// whatever the read-only mode; it guards keyboard entry only.
void OnEditCut(CBynexView& view);
void OnEditCopy(CBynexView& view);
void OnEditPaste(CBynexView& view);
void OnEditPasteSpecial(CBynexView& view);

const CommandMap<CBynexView>& ClipboardCommands();
