#include "commands/DataCommands.h"

#include "res/CommandIds.h"
#include "view/BynexView.h"

namespace {
template <ViewUpdate (*handler)(CBynexView&)> void Run(CBynexView& view)
{
    ApplyViewUpdate(view, handler(view));
}
} // namespace

const CommandMap<CBynexView>& DataCommands()
{
    static const CommandMap<CBynexView> map = {
        { ID_EXPORT_HEXDUMP, Run<OnExportHexdump> },
        { ID_INSERT_FILE, Run<OnInsertFile> },
        { ID_SAVE_SELECTION_AS, Run<OnSaveSelectionAs> },
        { ID_APPEND, Run<OnAppend> },
        { ID_MANIPULATE_BITS, Run<OnManipulateBits> },
        { ID_GET_FLOAT_VALUE, Run<OnFloatValue> },
        { ID_FILE_PROPERTIES, Run<OnFileProperties> },
        { ID_SELECT_BLOCK, Run<OnSelectBlock> },
    };
    return map;
}
