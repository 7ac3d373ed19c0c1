#pragma once

#include "core/edit/PasteCopies.h"
#include "core/platform/CommandTarget.h"

class CBynexView;

namespace tavix {
// Cut, Copy, Paste, Clear and Paste Special of the hex view. They work
// whatever the read-only mode; it guards keyboard entry only.
void OnEditCut(CBynexView& view);
void OnEditCopy(CBynexView& view);
void OnEditPaste(CBynexView& view);
void OnEditPasteSpecial(CBynexView& view);

// Writes the copies of `request` through the document's edit path, with the
// wait cursor and the progress of long work; `outcome` tells why nothing
// changed when it returns false.
bool PasteAtCaret(CBynexView& view, const PasteRequest& request, PasteOutcome& outcome);

const CommandMap<CBynexView>& ClipboardCommands();
} // namespace tavix
