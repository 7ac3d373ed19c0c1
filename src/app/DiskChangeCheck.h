#pragma once

class CBynexView;

namespace tavix {
// Tells the user about a change of the file of `view`'s document on disk
// that was not told yet: a changed file may be reloaded into `view` (Yes),
// a deleted or renamed one is only reported, and Save writes it anew.
void AskAboutDiskChange(CBynexView& view);
} // namespace tavix
