#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

#include "core/bookmarks/RangeSet.h"

class CBynexView;
class QListWidget;
class QPushButton;

// The document's bookmarks and marked ranges in one list, by position: Go to
// puts the caret on a bookmark or selects a range and closes the list;
// Rename, Colour and Remove change the entry chosen. When marks kept for an
// earlier version of the file were not loaded, a button takes them.
class CMarkListDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMarkListDlg(CBynexView& view, QWidget* parent = nullptr);

    QListWidget* list;
    QPushButton* earlierButton;

    void GoTo();
    // `colorFirst`: the colour button takes the focus, not the name.
    void Edit(bool colorFirst);
    void Remove();
    void UseEarlier();

private:
    struct Entry {
        std::int32_t bookmark = -1; // its index, or -1 for a range
        tavix::MarkSpan span;
    };
    void Fill();
    const Entry* Chosen() const;

    CBynexView& view;
    std::vector<Entry> entries;
};
