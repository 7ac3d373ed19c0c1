/*
 * Carries out the bookmark commands on a view, from the menu identifiers in the command map down
 * to the change of the list. Each handler that needs a choice runs a modal dialog and leaves
 * quietly when it is cancelled. Changes go through the view's ChangeBookmarks with a callback that
 * edits the list and returns whether it did. Going to a bookmark, from the list or directly by
 * number, ends in the same checked function.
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
    // Checked before the dialog opens, so that the user does not fill in a bookmark that cannot be
    // added.
    if (const int message = CheckCanAddBookmark(view.Bookmarks(), size))
        return Refused(message);
    CAddBookmarkDlg dialog(view.State().layout.caretOffset, &view);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    int message = 0;
    // AddBookmark checks the entered values; its message is carried out of the callback and shown
    // once the change has ended, and a message other than 0 makes the callback return false.
    view.ChangeBookmarks([&](BookmarkList& list) {
        message = AddBookmark(list, dialog.offset, dialog.name.toStdString(), size);
        return message == 0;
    });
    if (message)
        Refused(message);
}

void OnRemoveBookmark(CBynexView& view)
{
    if (view.Bookmarks().bookmarkCount == 0)
        return Refused(IDS_BOOKMARK_NONE_TO_REMOVE);
    CBookmarkListDlg dialog(view.Bookmarks(), 0, &view);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    view.ChangeBookmarks([&](BookmarkList& list) { return RemoveBookmark(list, dialog.selection); });
}

void OnClearBookmarks(CBynexView& view)
{
    if (AppMessage(IDS_BOOKMARK_CLEAR_ALL, MsgButtons::YesNo, MsgIcon::Question) != IDYES)
        return;
    view.ChangeBookmarks([](BookmarkList& list) {
        ClearBookmarks(list);
        return true;
    });
}

void OnGoToBookmark(CBynexView& view)
{
    CBookmarkListDlg dialog(view.Bookmarks(), IDS_BOOKMARK_GOTO_CAPTION, &view);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    return GoToBookmark(view, dialog.selection);
}

void GoToBookmark(CBynexView& view, std::int32_t index)
{
    // The numbered commands have no enabling rule in the map, so the index may lie past the last
    // bookmark; this check has to come before the array is read.
    if (const int message = CheckGoToBookmark(view.Bookmarks(), index, DocumentSize(view)))
        return Refused(message);
    view.ShowCaretAt(view.Bookmarks().bookmarks[index].offset);
}

const CommandMap<CBynexView>& BookmarkCommands()
{
    static const CommandMap<CBynexView> map = {
        { ID_ADD_BOOKMARK, OnAddBookmark },
        { ID_REMOVE_BOOKMARK, OnRemoveBookmark },
        { ID_CLEAR_BOOKMARKS, OnClearBookmarks },
        { ID_GOTO_BOOKMARK, OnGoToBookmark,
            [](CBynexView& v, CommandState& s) { s.enabled = v.Bookmarks().bookmarkCount > 0; } },
        { ID_GOTO_BOOKMARK_1, ID_GOTO_BOOKMARK_9,
            [](CBynexView& v, int id) { GoToBookmark(v, id - ID_GOTO_BOOKMARK_1); } },
    };
    return map;
}
} // namespace tavix
