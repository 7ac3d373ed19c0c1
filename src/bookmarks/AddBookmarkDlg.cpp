#include "bookmarks/AddBookmarkDlg.h"

#include <QLineEdit>

#include "core/commands/OffsetField.h"
#include "core/res/StringTable.h"
#include "platform/DialogForm.h"
#include "platform/Modal.h"

using namespace tavix;

CAddBookmarkDlg::CAddBookmarkDlg(std::int64_t offset, QWidget* parent)
    : QDialog(parent)
    , offsetText(QString::fromStdString(FormatOffsetField(offset)))
    , offset(offset)
{
    DialogForm form(*this, QStringLiteral("Add bookmark"));
    offsetEdit = form.AddField(QStringLiteral("Offset of bookmark: (prefix x for hex)"), offsetText);
    nameEdit = form.AddField(QStringLiteral("Name of bookmark:"));
    form.AddButtons();
}

void CAddBookmarkDlg::accept()
{
    offsetText = offsetEdit->text();
    std::int64_t value = offset;
    if (ReadOffsetField(offsetText.toStdString(), value) == OffsetRead::Invalid) {
        RefuseField(*offsetEdit, IDS_BOOKMARK_NOT_RECOGNIZED);
        return;
    }
    name = nameEdit->text();
    if (name.isEmpty()) {
        AppMessage(IDS_BOOKMARK_NAME_MISSING);
        nameEdit->setFocus();
        return;
    }
    offset = value;
    QDialog::accept();
}
