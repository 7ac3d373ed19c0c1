/*
 * Shows a view's bookmarks in a list and reports which one was chosen, by OK or by a double click.
 * The constructor fills the list from the entries, and accept stores the chosen row in selection,
 * which stays -1 until then.
 */
#include "bookmarks/BookmarkListDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "core/res/StringTable.h"
#include "platform/Modal.h"

using namespace tavix;

CBookmarkListDlg::CBookmarkListDlg(const BookmarkList& entries, int captionId, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Remove bookmark"));
    auto* layout = new QVBoxLayout(this);
    list = new QListWidget(this);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(true);
    auto* label = new QLabel(QStringLiteral("&Select bookmark:"), this);
    label->setBuddy(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CBookmarkListDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CBookmarkListDlg::reject);
    connect(list, &QListWidget::itemDoubleClicked, this, &CBookmarkListDlg::accept);
    layout->addWidget(label);
    layout->addWidget(list);
    layout->addWidget(buttons);

    // The text gets the number counted from 1 while the entries count from 0. With at most nine
    // entries the numbers keep one digit, so sorting by text leaves them in this order.
    for (std::int32_t i = 0; i < entries.bookmarkCount; ++i)
        list->addItem(QString::fromStdString(BookmarkListText(i + 1, entries.bookmarks[i])));
    if (captionId != 0)
        setWindowTitle(QString::fromUtf8(LoadString(captionId)));
}

void CBookmarkListDlg::accept()
{
    // OK can be pressed with nothing selected; the dialog then stays open and selection is
    // unchanged.
    if (list->selectedItems().isEmpty()) {
        AppMessage(IDS_BOOKMARK_SELECT_ONE);
        list->setFocus();
        return;
    }
    // Choosing the item numbered 3 gives row 2, the index of its entry.
    selection = list->row(list->selectedItems().front());
    QDialog::accept();
}
