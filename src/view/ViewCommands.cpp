/*
 * Lists the command tables in the order they are tried; being static, the list outlives the views
 * that keep a reference to it.
 */
#include "view/ViewCommands.h"

#include "bookmarks/BookmarkCommands.h"
#include "commands/DataCommands.h"
#include "edit/ClipboardCommands.h"
#include "search/SearchCommands.h"

// One line per subsystem that handles view commands.
const std::vector<const CommandMap<CBynexView>*>& ViewCommandMaps()
{
    static const std::vector<const CommandMap<CBynexView>*> maps = {
        &BookmarkCommands(),
        &DataCommands(),
        &ClipboardCommands(),
        &SearchCommands(),
    };
    return maps;
}
