/*
 * Shows the bookmarks as sorted text rows and turns the chosen row back into an index for the
 * caller.
 */
#include "bookmarks/BookmarkListDlg.h"

#include <QLabel>
#include <QListWidget>

#include "core/res/StringTable.h"
#include "platform/DialogForm.h"
#include "platform/Modal.h"
#include "platform/Text.h"

using namespace tavix;

CBookmarkListDlg::CBookmarkListDlg(const BookmarkList& entries, int captionId, QWidget* parent)
    : QDialog(parent)
{
    DialogForm form(*this, Text(IDS_DLG_REMOVE_BOOKMARK_TITLE));
    list = new QListWidget(this);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(true);
    auto* label = new QLabel(Text(IDS_DLG_REMOVE_BOOKMARK_LIST), this);
    label->setBuddy(list);
    form.AddRow(label);
    form.AddRow(list);
    form.AddButtons();
    connect(list, &QListWidget::itemDoubleClicked, this, &CBookmarkListDlg::accept);

    // Entry 0 is shown as number 1 and sorts into row 0. This holds for up to nine entries; a
    // tenth would sort ahead of 2 and rows would no longer match indexes.
    for (std::int32_t i = 0; i < entries.bookmarkCount; ++i)
        list->addItem(QString::fromStdString(BookmarkListText(i + 1, entries.bookmarks[i])));
    if (captionId != 0)
        setWindowTitle(Text(captionId));
}

void CBookmarkListDlg::accept()
{
    // Both OK and a double click arrive here, and selection stays -1 unless a row is chosen.
    if (list->selectedItems().isEmpty()) {
        AppMessage(IDS_BOOKMARK_SELECT_ONE);
        list->setFocus();
        return;
    }
    selection = list->row(list->selectedItems().front());
    QDialog::accept();
}
