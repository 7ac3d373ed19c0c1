/*
 * Ties the search command ids to the find controller of whichever view is passed in; one map,
 * built on first use, serves all views.
 */
#include "search/SearchCommands.h"

#include "core/res/CommandIds.h"
#include "view/BynexView.h"

namespace tavix {
const CommandMap<CBynexView>& SearchCommands()
{
    static const CommandMap<CBynexView> map = {
        { ID_EDIT_FIND, [](CBynexView& v) { v.find.OnEditFind(); } },
        { ID_EDIT_REPLACE, [](CBynexView& v) { v.find.OnEditReplace(); } },
        { ID_EDIT_REPEAT, [](CBynexView& v) { v.find.OnEditFindNext(); } },
    };
    return map;
}
} // namespace tavix
