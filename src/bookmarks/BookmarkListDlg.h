#pragma once

#include <QDialog>

#include <cstdint>

#include "core/bookmarks/BookmarkList.h"

class QListWidget;

// Lists a view's bookmarks for removing one or going to one. The list sorts
// its items by text; as every item starts with its one-digit number, the
// row chosen is the entry's index.
class CBookmarkListDlg : public QDialog {
    Q_OBJECT
public:
    // `captionId` replaces the caption with a string-table text; 0 keeps
    // "Remove bookmark".
    CBookmarkListDlg(const tavix::BookmarkList& entries, int captionId, QWidget* parent = nullptr);

    void accept() override;

    std::int32_t selection = -1;
    QListWidget* list;
};
