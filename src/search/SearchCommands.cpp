/*
 * Routes three command ids to the FindController obtained from the view each time a command runs.
 */
#include "search/SearchCommands.h"

#include "core/res/CommandIds.h"
#include "search/FindController.h"
#include "view/BynexView.h"

namespace tavix {
const CommandMap<CBynexView>& SearchCommands()
{
    // Built once, on the first call, so the returned reference stays valid; the handlers capture
    // nothing and take their view as argument.
    static const CommandMap<CBynexView> map = {
        { ID_EDIT_FIND, [](CBynexView& v) { FindController::Of(v).OnEditFind(); } },
        { ID_EDIT_REPLACE, [](CBynexView& v) { FindController::Of(v).OnEditReplace(); } },
        { ID_EDIT_REPEAT, [](CBynexView& v) { FindController::Of(v).OnEditFindNext(); } },
    };
    return map;
}
} // namespace tavix
