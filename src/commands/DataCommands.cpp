/*
 * Ties each data command's id to the function that carries it out, in one table shared by all
 * callers.
 */
#include "commands/DataCommands.h"

#include "core/res/CommandIds.h"
#include "view/BynexView.h"

namespace tavix {
const CommandMap<CBynexView>& DataCommands()
{
    // Built on the first call and kept afterwards, so the returned reference stays valid.
    static const CommandMap<CBynexView> map = {
        { ID_EXPORT_HEXDUMP, OnExportHexdump },
        { ID_INSERT_FILE, OnInsertFile },
        { ID_SAVE_SELECTION_AS, OnSaveSelectionAs },
        { ID_APPEND, OnAppend },
        { ID_MANIPULATE_BITS, OnManipulateBits },
        { ID_GET_FLOAT_VALUE, OnFloatValue },
        { ID_FILE_PROPERTIES, OnFileProperties },
        { ID_SELECT_BLOCK, OnSelectBlock },
        { ID_GO_TO, OnGoTo },
        { ID_CHECKSUMS, OnChecksums },
        { ID_STATISTICS, OnStatistics },
    };
    return map;
}
} // namespace tavix
