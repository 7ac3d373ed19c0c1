#include "view/ViewCommands.h"

// One line per subsystem that handles view commands.
const std::vector<const CommandMap<CBynexView>*>& ViewCommandMaps()
{
    static const std::vector<const CommandMap<CBynexView>*> maps = {};
    return maps;
}
