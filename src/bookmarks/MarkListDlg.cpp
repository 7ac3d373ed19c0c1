/*
 * Shows bookmarks and ranges as rows and applies the buttons' actions to the current one. Fill
 * builds the rows and the entries vector side by side, so a row number is also an index into
 * entries. Each action takes its entry from Chosen, changes the marks through the view or the
 * document, and calls Fill again, because the stored indexes and spans describe the marks as they
 * were at the last Fill. Going to an entry closes the dialog instead.
 */
#include "bookmarks/MarkListDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/MarksKeeping.h"
#include "app/options/ColorButton.h"
#include "bookmarks/MarkRangeDlg.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "platform/DialogForm.h"
#include "platform/Modal.h"
#include "platform/Text.h"
#include "view/BynexView.h"

using namespace tavix;

namespace {
// Plain hexadecimal digits without prefix or padding: 255 gives ff.
QString Hex(std::int64_t value)
{
    return QString::number(static_cast<qulonglong>(value), 16);
}

QPushButton* AddButton(QHBoxLayout* row, int textId, QWidget* parent)
{
    auto* button = new QPushButton(Text(textId), parent);
    // Push buttons in a dialog are auto-default at first and could take the Enter key that should
    // activate the current list item.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}
} // namespace

CMarkListDlg::CMarkListDlg(CBynexView& view, QWidget* parent)
    : QDialog(parent)
    , view(view)
{
    DialogForm form(*this, Text(IDS_DLG_MARKS_TITLE));
    list = new QListWidget(this);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    auto* label = new QLabel(Text(IDS_DLG_MARKS_LIST), this);
    label->setBuddy(list);
    form.AddRow(label);
    form.AddRow(list);
    auto* row = new QHBoxLayout;
    connect(AddButton(row, IDS_DLG_MARKS_GOTO, this), &QPushButton::clicked, this, &CMarkListDlg::GoTo);
    connect(AddButton(row, IDS_DLG_MARKS_RENAME, this), &QPushButton::clicked, this, [this] { Edit(false); });
    // Rename and Colour open the same editor for a range and differ only in where the focus
    // starts; for a bookmark the flag has no effect.
    connect(AddButton(row, IDS_DLG_MARKS_RECOLOR, this), &QPushButton::clicked, this, [this] { Edit(true); });
    connect(AddButton(row, IDS_DLG_MARKS_REMOVE, this), &QPushButton::clicked, this, &CMarkListDlg::Remove);
    earlierButton = AddButton(row, IDS_DLG_MARKS_EARLIER, this);
    connect(earlierButton, &QPushButton::clicked, this, &CMarkListDlg::UseEarlier);
    form.AddRow(row);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form.AddRow(close);
    connect(list, &QListWidget::itemActivated, this, &CMarkListDlg::GoTo);
    // Comes last, as it uses both the list and earlierButton.
    Fill();
}

void CMarkListDlg::Fill()
{
    const CBynexDoc& doc = *view.GetDocument();
    // Read before the list is cleared, since clearing loses the current row.
    const int row = list->currentRow();
    entries.clear();
    list->clear();
    const BookmarkList& bookmarks = doc.Marks().Bookmarks();
    for (std::int32_t i = 0; i < bookmarks.bookmarkCount; ++i) {
        const Bookmark& b = bookmarks.bookmarks[static_cast<std::size_t>(i)];
        // A bookmark has no range id and its span is empty, begin and end being the same offset;
        // the index is what identifies it.
        entries.push_back({ i, { 0, b.offset, b.offset } });
        list->addItem(Text(IDS_MARKS_LIST_BOOKMARK).arg(Hex(b.offset), QString::fromStdString(b.name)));
    }
    for (const MarkedRange& r : doc.Marks().AllRanges()) {
        entries.push_back({ -1, r.span });
        // The span's end is exclusive but the text shows the last byte: a span from 4 to 10 reads
        // 4 to 9.
        list->addItem(Text(IDS_MARKS_LIST_RANGE)
                          .arg(Hex(r.span.begin), Hex(r.span.end - 1), QString::fromStdString(r.info.name)));
    }
    // Keeps the selection near its old place. If the last of three rows was removed, row 2 becomes
    // 1; an empty list gives -1, which is no current row.
    list->setCurrentRow(std::min(std::max(row, 0), list->count() - 1));
    earlierButton->setVisible(doc.earlierMarks.has_value());
}

// Tells the user to select something and returns null when no row is current. The pointer leads
// into entries and is valid only until the next Fill.
const CMarkListDlg::Entry* CMarkListDlg::Chosen() const
{
    const int row = list->currentRow();
    if (row < 0 || row >= static_cast<int>(entries.size())) {
        AppMessage(IDS_BOOKMARK_SELECT_ONE);
        return nullptr;
    }
    return &entries[static_cast<std::size_t>(row)];
}

void CMarkListDlg::GoTo()
{
    const Entry* e = Chosen();
    if (!e)
        return;
    // Bookmarks stay put when bytes are removed, so the offset can lie past the end and is cut to
    // the document size. SelectRange takes the last byte itself, hence the end less one.
    if (e->bookmark >= 0)
        view.ShowCaretAt(std::min(e->span.begin, view.DocSize()));
    else
        view.SelectRange(e->span.begin, e->span.end - 1);
    accept();
}

void CMarkListDlg::Edit(bool colorFirst)
{
    const Entry* e = Chosen();
    if (!e)
        return;
    CBynexDoc& doc = *view.GetDocument();
    // A copy, so that the callbacks below do not depend on a pointer into entries while the dialog
    // runs and the marks change.
    const Entry entry = *e;
    if (entry.bookmark >= 0) {
        const Bookmark& b = doc.Marks().Bookmarks().bookmarks[static_cast<std::size_t>(entry.bookmark)];
        // The title reuses the button's text, where the ampersand marks the shortcut letter and
        // would show up in a caption.
        CMarkRangeDlg dialog(Text(IDS_DLG_MARKS_RENAME).remove(QLatin1Char('&')),
            { QString::fromStdString(b.name), 0, {} }, true, this);
        if (RunModal(dialog) != QDialog::Accepted)
            return;
        view.ChangeBookmarks([&](BookmarkList& list) {
            list.bookmarks[static_cast<std::size_t>(entry.bookmark)].name = dialog.values.name.toStdString();
            return true;
        });
    } else {
        // Ranges are looked up by id, not by row; if the id is no longer known there is nothing to
        // edit.
        const RangeInfo* info = doc.Marks().Info(entry.span.id);
        if (!info)
            return;
        CMarkRangeDlg dialog(Text(IDS_DLG_MARK_TITLE),
            { QString::fromStdString(info->name), info->color, QString::fromStdString(info->note) }, false,
            this);
        if (colorFirst)
            dialog.colorButton->setFocus();
        if (RunModal(dialog) != QDialog::Accepted)
            return;
        doc.ChangeMarks([&](DocMarks& marks) {
            return marks.SetInfo(entry.span.id,
                { dialog.values.name.toStdString(), dialog.values.color, dialog.values.note.toStdString() });
        });
    }
    Fill();
}

void CMarkListDlg::Remove()
{
    const Entry* e = Chosen();
    if (!e)
        return;
    const Entry entry = *e;
    // A bookmark is removed by its index and a range by its span, and in both cases the callback
    // passes on whether the removal took place.
    if (entry.bookmark >= 0)
        view.ChangeBookmarks([&](BookmarkList& list) { return RemoveBookmark(list, entry.bookmark); });
    else
        view.GetDocument()->ChangeMarks([&](DocMarks& marks) { return marks.RemoveRange(entry.span); });
    Fill();
}

void CMarkListDlg::UseEarlier()
{
    UseEarlierMarks(*view.GetDocument());
    // Lists the marks taken over and shows or hides the button according to whether the document
    // still holds earlier marks.
    Fill();
}
