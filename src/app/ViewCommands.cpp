#include "app/ViewCommands.h"

#include "app/PrintCommands.h"
#include "bookmarks/BookmarkCommands.h"
#include "bookmarks/MarkCommands.h"
#include "commands/DataCommands.h"
#include "compare/CompareCommand.h"
#include "edit/ChangeCommands.h"
#include "edit/ClipboardCommands.h"
#include "edit/ModeCommands.h"
#include "edit/UndoCommands.h"
#include "search/SearchCommands.h"

namespace tavix {
// The view's place on the command route: one line per subsystem that
// handles view commands.
const ViewCommandTable& ViewCommandMaps()
{
    static const ViewCommandTable maps = {
        &BookmarkCommands(),
        &MarkCommands(),
        &ChangeCommands(),
        &DataCommands(),
        &CompareCommands(),
        &ModeCommands(),
        &PrintCommands(),
        &ClipboardCommands(),
        &SearchCommands(),
        &UndoCommands(),
    };
    return maps;
}
} // namespace tavix
