/*
 * Carries out the bookmark commands on a view's own bookmark list. The handlers share one pattern:
 * check, ask the user in a dialog, change the list or the caret, then repaint. The checks return 0
 * or the string-table id of the message to show, which is passed on to Refused. Both ways of going
 * to a bookmark, through the list and by number, end in GoToBookmark.
 */
#include "bookmarks/BookmarkCommands.h"

#include <QDialog>

#include "bookmarks/AddBookmarkDlg.h"
#include "bookmarks/BookmarkListDlg.h"
#include "core/res/CommandIds.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "platform/Modal.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
std::int64_t DocumentSize(const CBynexView& view)
{
    return view.GetDocument()->Size();
}

void Refused(int message)
{
    AppMessage(message);
}
} // namespace

void OnAddBookmark(CBynexView& view)
{
    const std::int64_t size = DocumentSize(view);
    // Checked before the dialog opens, so the user does not fill it in for nothing.
    if (const int message = CheckCanAddBookmark(view.bookmarks, size))
        return Refused(message);
    CAddBookmarkDlg dialog(view.state.layout.caretOffset, &view);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    // The user may have changed the offset in the dialog, so adding can still be refused after the
    // first check passed.
    if (const int message = AddBookmark(view.bookmarks, dialog.offset, dialog.name.toStdString(), size))
        return Refused(message);
    view.Repaint(-1);
}

void OnRemoveBookmark(CBynexView& view)
{
    if (view.bookmarks.bookmarkCount == 0)
        return Refused(IDS_BOOKMARK_NONE_TO_REMOVE);
    CBookmarkListDlg dialog(view.bookmarks, 0, &view);
    // RemoveBookmark runs only after OK, as selection is still -1 when the dialog is cancelled.
    if (RunModal(dialog) != QDialog::Accepted || !RemoveBookmark(view.bookmarks, dialog.selection))
        return;
    view.Repaint(-1);
}

void OnClearBookmarks(CBynexView& view)
{
    if (AppMessage(IDS_BOOKMARK_CLEAR_ALL, MsgButtons::YesNo, MsgIcon::Question) != IDYES)
        return;
    ClearBookmarks(view.bookmarks);
    view.Repaint(-1);
}

void OnGoToBookmark(CBynexView& view)
{
    CBookmarkListDlg dialog(view.bookmarks, IDS_BOOKMARK_GOTO_CAPTION, &view);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    return GoToBookmark(view, dialog.selection);
}

void GoToBookmark(CBynexView& view, std::int32_t index)
{
    // The check must come before the array is read: a numbered command can ask for bookmark 7 when
    // the list holds three.
    if (const int message = CheckGoToBookmark(view.bookmarks, index, DocumentSize(view)))
        return Refused(message);
    view.state.layout.caretOffset = view.bookmarks.bookmarks[index].offset;
    // The layout is recalculated from the new caret offset first; the scroll bar and the repaint
    // then follow it.
    view.RecalcLayout();
    view.UpdateVScrollPos();
    view.Repaint(-1);
}

const CommandMap<CBynexView>& BookmarkCommands()
{
    static const CommandMap<CBynexView> map = {
        { ID_ADD_BOOKMARK, OnAddBookmark },
        { ID_REMOVE_BOOKMARK, OnRemoveBookmark },
        { ID_CLEAR_BOOKMARKS, OnClearBookmarks },
        { ID_GOTO_BOOKMARK, OnGoToBookmark,
            [](CBynexView& v, CommandState& s) { s.enabled = v.bookmarks.bookmarkCount > 0; } },
        { ID_GOTO_BOOKMARK_1, ID_GOTO_BOOKMARK_9,
            [](CBynexView& v, int id) { GoToBookmark(v, id - ID_GOTO_BOOKMARK_1); } },
    };
    return map;
}
} // namespace tavix
