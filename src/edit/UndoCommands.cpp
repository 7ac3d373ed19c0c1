/*
 * Runs undo and redo as commands: the map ties each command id to a handler and an enabling test,
 * and both handlers share one helper that steps the document's history and shows the resulting
 * change in the asking view.
 */
#include "edit/UndoCommands.h"

#include <optional>

#include "core/edit/ModeRules.h"
#include "core/res/CommandIds.h"
#include "doc/BynexDoc.h"
#include "edit/ViewInput.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
using HistoryMove = std::optional<DocChange> (CBynexDoc::*)(QObject*);

void MoveInHistory(CBynexView& view, HistoryMove move)
{
    CBynexDoc& doc = *view.GetDocument();
    // Checked before the move, so a read-only document gets the message and its history stays
    // where it is.
    if (doc.readOnly) {
        ShowEntryMessage(view, EntryMessage::ReadOnly);
        return;
    }
    // An empty result leaves the view's state untouched.
    if (const std::optional<DocChange> change = (doc.*move)(&view))
        view.Apply(
            [&](ViewState& s) { return ShowHistoryStep(s, view.Geometry(), view.DocSize(), *change); });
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
