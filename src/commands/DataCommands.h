#pragma once

#include "core/platform/CommandTarget.h"

class CBynexView;

namespace tavix {
// The view's data commands: export hexdump, insert file, save selection,
// append, the inspection commands, Go To, Checksums and Statistics.
const CommandMap<CBynexView>& DataCommands();

void OnExportHexdump(CBynexView& view);
void OnInsertFile(CBynexView& view);
void OnSaveSelectionAs(CBynexView& view);
void OnAppend(CBynexView& view);
void OnManipulateBits(CBynexView& view);
void OnFloatValue(CBynexView& view);
void OnFileProperties(CBynexView& view);
void OnSelectBlock(CBynexView& view);
void OnGoTo(CBynexView& view);
void OnChecksums(CBynexView& view);
void OnStatistics(CBynexView& view);
} // namespace tavix
