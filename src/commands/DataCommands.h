#pragma once

#include "commands/ViewUpdate.h"
#include "platform/CommandTarget.h"

class CBynexView;

// The view's data commands: export hexdump, insert file, save selection,
// append and the inspection commands.
const CommandMap<CBynexView>& DataCommands();

ViewUpdate OnExportHexdump(CBynexView& view);
ViewUpdate OnInsertFile(CBynexView& view);
ViewUpdate OnSaveSelectionAs(CBynexView& view);
ViewUpdate OnAppend(CBynexView& view);
ViewUpdate OnManipulateBits(CBynexView& view);
ViewUpdate OnFloatValue(CBynexView& view);
ViewUpdate OnFileProperties(CBynexView& view);
ViewUpdate OnSelectBlock(CBynexView& view);
