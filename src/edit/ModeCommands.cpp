#include "edit/ModeCommands.h"

#include "core/edit/ModeRules.h"
#include "core/res/CommandIds.h"
#include "doc/BynexDoc.h"
#include "edit/ViewInput.h"
#include "view/BynexView.h"

namespace tavix {
const CommandMap<CBynexView>& ModeCommands()
{
    static const CommandMap<CBynexView> map = {
        { ID_EDIT_SELECT_ALL, OnEditSelectAll },
        { ID_TOGGLE_INSERT_MODE, OnToggleInsertMode },
        { ID_VIEW_TOGGLE_HEX_CHAR, OnToggleHexChar },
        { ID_READ_ONLY_MODE, OnReadOnlyMode },
        { ID_REVERT, OnRevert },
    };
    return map;
}

void OnEditSelectAll(CBynexView& view)
{
    view.Apply([&](ViewState& s) { return SelectAll(s, view.Geometry(), view.DocSize()); });
}

void OnToggleInsertMode(CBynexView& view)
{
    view.SetInsertMode(!view.State().edit.insertMode);
}

void OnToggleHexChar(CBynexView& view)
{
    OnChar(view, 9);
}

// The flag is the document's: every view of it shows the new mode.
void OnReadOnlyMode(CBynexView& view)
{
    CBynexDoc& doc = *view.GetDocument();
    doc.SetReadOnly(!doc.readOnly);
}

// Reloads the file with no question, as one step that Undo takes back; this
// view starts again at the top, the document's other views are kept inside
// the new data. A failed load leaves the bytes and the read-only mode as
// they were, so nothing changes.
void OnRevert(CBynexView& view)
{
    (void)ReloadFile(view, view.GetDocument()->pathName);
}

bool ReloadFile(CBynexView& view, const QString& path)
{
    CBynexDoc& doc = *view.GetDocument();
    if (!doc.LoadFile(path, view.Settings().openReadOnly != 0))
        return false;
    doc.MarkClean();
    view.ShowFromStart();
    return true;
}
} // namespace tavix
