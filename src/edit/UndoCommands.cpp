#include "edit/UndoCommands.h"

#include <optional>

#include "core/res/CommandIds.h"
#include "core/view/ViewLayout.h"
#include "doc/BynexDoc.h"
#include "edit/ViewInput.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
using HistoryMove = std::optional<DocChange> (CBynexDoc::*)(QObject*);

// The caret goes to the start of what the move changed and the bytes it
// brought are selected (none when it only removed bytes), shown from their
// start.
void ShowMove(CBynexView& view, const DocChange& change)
{
    ViewState& s = view.state;
    s.edit.pendingNibble = false;
    s.layout.caretOffset = change.pos;
    s.layout.caretNibble = 0;
    s.selection.selectionActive = false;
    if (change.inserted > 0) {
        // The moving end is the first byte, so that the view shows it.
        view.SelectRange(change.pos + change.inserted - 1, change.pos);
        return;
    }
    LayoutState& l = s.layout;
    l.topLine = TopLineShowing(l.topLine, l.visibleLines, l.caretOffset / view.BytesPerLine());
    view.UpdateVScrollPos();
    view.Repaint(-1);
}

void MoveInHistory(CBynexView& view, HistoryMove move)
{
    CBynexDoc& doc = *view.GetDocument();
    if (doc.readOnly) {
        ShowEntryMessage(view, EntryMessage::ReadOnly);
        return;
    }
    if (const std::optional<DocChange> change = (doc.*move)(&view))
        ShowMove(view, *change);
}
} // namespace

const CommandMap<CBynexView>& UndoCommands()
{
    static const CommandMap<CBynexView> map = {
        { ID_EDIT_UNDO, OnEditUndo,
            [](CBynexView& view, CommandState& state) { state.enabled = view.GetDocument()->CanUndo(); } },
        { ID_EDIT_REDO, OnEditRedo,
            [](CBynexView& view, CommandState& state) { state.enabled = view.GetDocument()->CanRedo(); } },
    };
    return map;
}

void OnEditUndo(CBynexView& view)
{
    MoveInHistory(view, &CBynexDoc::Undo);
}

void OnEditRedo(CBynexView& view)
{
    MoveInHistory(view, &CBynexDoc::Redo);
}
} // namespace tavix
