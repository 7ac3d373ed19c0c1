/*
 * Maps two commands to one shared search that starts at the caret, runs forward or backward
 * through the document's saved-state record, and ends in either a caret move or a message.
 */
#include "edit/ChangeCommands.h"

#include <optional>

#include "core/res/CommandIds.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "platform/Modal.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
void GoToChange(CBynexView& view, bool forward)
{
    const CBynexDoc& doc = *view.GetDocument();
    const std::int64_t caret = view.State().layout.caretOffset;
    const std::optional<std::int64_t> at
        = forward ? doc.Saved().Next(doc.Data(), caret) : doc.Saved().Previous(doc.Data(), caret);
    // The optional is tested, not its value, so a change at offset 0 counts as found; with none
    // found the caret stays put.
    if (!at)
        return (void)AppMessage(forward ? IDS_NO_NEXT_CHANGE : IDS_NO_PREVIOUS_CHANGE);
    view.ShowCaretAt(*at);
}
} // namespace

void OnNextChange(CBynexView& view)
{
    GoToChange(view, true);
}

void OnPreviousChange(CBynexView& view)
{
    GoToChange(view, false);
}

const CommandMap<CBynexView>& ChangeCommands()
{
    static const CommandMap<CBynexView> map = {
        { ID_NEXT_CHANGE, OnNextChange },
        { ID_PREVIOUS_CHANGE, OnPreviousChange },
    };
    return map;
}
} // namespace tavix
