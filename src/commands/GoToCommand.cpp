/*
 * Runs the Go To dialog and moves the caret to the offset it accepted, remembering the entry for
 * the next call in any view.
 */
#include <QDialog>
#include <QString>

#include <algorithm>

#include "commands/DataCommands.h"
#include "commands/GoToDlg.h"
#include "core/edit/Navigation.h"
#include "platform/Modal.h"
#include "view/BynexView.h"

namespace tavix {
namespace {

// The last entry of the dialog, offered again the next time.
QString& LastGoToText()
{
    static QString text;
    return text;
}

} // namespace

void OnGoTo(CBynexView& view)
{
    const std::int64_t size = view.DocSize();
    CGoToDlg dialog(
        LastGoToText(), std::clamp<std::int64_t>(view.State().layout.caretOffset, 0, size), size, &view);
    const int answer = RunModal(dialog);
    // Kept on a cancel too: the dialog changes its text only in accept(), so an entry refused
    // there is offered again.
    LastGoToText() = dialog.text;
    if (answer != QDialog::Accepted)
        return;
    view.Apply([&](ViewState& s) { return GoToOffset(s, view.Geometry(), size, dialog.offset); });
}
} // namespace tavix
