#include "app/ViewCommands.h"

#include "bookmarks/BookmarkCommands.h"
#include "commands/DataCommands.h"
#include "edit/ClipboardCommands.h"
#include "edit/ModeCommands.h"
#include "edit/UndoCommands.h"
#include "search/SearchCommands.h"
#include "view/ViewPrinting.h"

// The view's place on the command route: one line per subsystem that
// handles view commands.
const std::vector<const CommandMap<CBynexView>*>& ViewCommandMaps()
{
    static const std::vector<const CommandMap<CBynexView>*> maps = {
        &BookmarkCommands(),
        &DataCommands(),
        &ModeCommands(),
        &PrintCommands(),
        &ClipboardCommands(),
        &SearchCommands(),
        &UndoCommands(),
    };
    return maps;
}
