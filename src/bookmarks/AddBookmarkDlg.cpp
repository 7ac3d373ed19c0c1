/*
 * Builds a two-field form and, on OK, checks the offset first and the name second, closing only
 * when both pass.
 */
#include "bookmarks/AddBookmarkDlg.h"

#include <QLineEdit>

#include "core/commands/OffsetField.h"
#include "core/res/StringTable.h"
#include "platform/DialogForm.h"
#include "platform/Modal.h"
#include "platform/OffsetFields.h"
#include "platform/Text.h"

using namespace tavix;

CAddBookmarkDlg::CAddBookmarkDlg(std::int64_t offset, QWidget* parent)
    : QDialog(parent)
    , offsetText(OffsetFieldText(offset))
    , offset(offset)
{
    DialogForm form(*this, Text(IDS_DLG_ADD_BOOKMARK_TITLE));
    offsetEdit = form.AddField(Text(IDS_DLG_ADD_BOOKMARK_OFFSET), offsetText);
    nameEdit = form.AddField(Text(IDS_DLG_ADD_BOOKMARK_NAME));
    form.AddButtons();
}

void CAddBookmarkDlg::accept()
{
    offsetText = offsetEdit->text();
    // Parsed into a local, so that a missing name leaves the offset member as it was; only
    // offsetText already holds what was typed.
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
    // Reached only after both checks, so callers that see Accepted find a parsed offset and a name
    // that is not empty.
    offset = value;
    QDialog::accept();
}
